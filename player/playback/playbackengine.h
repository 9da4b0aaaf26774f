#pragma once
#include <functional>
#include <string>

// The one port of every playback engine: an embedded one that plays in the player's own process
// (libmpv, GStreamer's playbin) or a music player of its own that the player remote-controls (an
// MPRIS player). Adapters deliver every event on the main thread.

// Playback ended by itself (never reported for a stop or a new address).
struct EngineEnd {
    // The engine's reason when playback failed, short and on one line; empty at the end of the
    // stream.
    std::string error;
    // The HTTP status a server refused the address with; 0 when none is known.
    int httpStatus = 0;
    // A file of known length played to its end (a stream that merely stops is not complete).
    bool complete = false;

    bool operator==(const EngineEnd&) const = default;
};

// Text an engine has as it came (ICY StreamTitle or icy-name, a tag, a player's metadata): bytes
// of any encoding; empty when there is none or no longer one. Told on changes.
using TextEvent = std::function<void(const std::string& bytes)>;

// What an engine is, as the player needs to know before it chooses or shows one.
struct EngineCapabilities {
    // It draws video into a surface of its own in the video panel, which it shows and hides.
    bool drawsVideo = false;
    // It is a program of its own that the player remote-controls: it has IRemotePlayer.
    bool remotePlayer = false;

    bool operator==(const EngineCapabilities&) const = default;
};

// Buffering as one percentage for every engine: 0 to 99 while the buffer fills, playbackRuns once
// sound runs, bufferingUnknown while it fills by an amount the engine does not tell.
inline constexpr int playbackRuns = 100;
inline constexpr int bufferingUnknown = -1;

// Playback status of a remote player.
enum class RemoteStatus { stopped, playing, paused };

// What only a remote player has: a program that may or may not be installed and running, with a
// playlist and a position of its own. An engine offers it through IPlaybackEngine::remotePlayer;
// the player checks for it before use.
class IRemotePlayer {
public:
    virtual ~IRemotePlayer() = default;

    // Its executable can be found.
    virtual bool installed() const = 0;
    // It is running and answers.
    virtual bool running() const = 0;
    virtual RemoteStatus status() const = 0;
    bool playing() const { return status() == RemoteStatus::playing; }
    // Position in milliseconds, -1 when it has none (nothing to play).
    virtual long long position() const = 0;
    // Number of entries in its playlist.
    virtual int listLength() const = 0;
    // The name the player gives itself ("Audacious"); empty while it does not answer.
    virtual std::string name() const = 0;
    // Plays the entry its playlist is at.
    virtual void playCurrent() = 0;
    // Pauses; also resumes a paused player.
    virtual void pause() = 0;
    // Asks it to quit.
    virtual void quit() = 0;

    // The first answers of a player that is asked in the background are in (until then it
    // answers as not running). An adapter that knows at once never calls it.
    std::function<void()> onFirstAnswers;
};

class IPlaybackEngine {
public:
    virtual ~IPlaybackEngine() = default;

    virtual EngineCapabilities capabilities() const = 0;

    // Hands the address to the engine as it is; playback starts by itself. A remote player is
    // started with the address (or, running, takes it over).
    virtual void play(const std::string& address) = 0;
    // Stops playback; nothing plays afterwards.
    virtual void stop() = 0;
    // Volume in percent, 0 to 100; values outside are held to its ends.
    virtual int volume() const = 0;
    virtual void setVolume(int percent) = 0;
    // Shows or hides the surface of an engine that draws video; nothing for the others.
    virtual void setVisible(bool) {}
    virtual bool isVisible() const { return false; }
    // The remote player's own controls; null for an embedded engine.
    virtual IRemotePlayer* remotePlayer() { return nullptr; }

    // Buffering in percent (see playbackRuns and bufferingUnknown).
    std::function<void(int percent)> onBuffering;
    std::function<void(const EngineEnd& end)> onEnded;
    // The title of what plays now.
    TextEvent onTitle;
    // The name the stream gives its station (ICY "icy-name").
    TextEvent onStreamName;
};
