#pragma once
#include <functional>
#include <string>

// The ports of the three playback engines. Adapters deliver every event on the main thread.

// Playback ended by itself (never reported for a close, a stop or a new address).
struct TEngineEnd {
    // The engine's reason when playback failed, short and on one line; empty at the end of the
    // stream.
    std::string error;
    // The HTTP status a server refused the address with; 0 when none is known.
    int httpstatus = 0;
    // A file of known length played to its end (a stream that merely stops is not complete).
    bool complete = false;

    bool operator==(const TEngineEnd&) const = default;
};
// The stream's own title (what it plays now, as ICY StreamTitle or a tag), as the engine has it:
// bytes of any encoding; empty when the stream sends none or no longer one. Told on changes.
using TTitleEvent = std::function<void(const std::string& title)>;

// The first embedded engine, shown in the video panel (libmpv).
class IMediaEngine {
public:
    virtual ~IMediaEngine() = default;

    // Hands the address to the engine as it is; playback starts by itself.
    virtual void play(const std::string& url) = 0;
    // Closes the current media (nothing plays afterwards).
    virtual void close() = 0;
    virtual void setvisible(bool visible) = 0;
    virtual bool isvisible() const = 0;
    // Volume 0 to 100.
    virtual int volume() const = 0;
    virtual void setvolume(int volume) = 0;

    // Buffering starts (true) or ends and playback runs (false).
    std::function<void(bool start)> onbuffering;
    std::function<void(const TEngineEnd& end)> onended;
    TTitleEvent ontitle;
    // The name the stream gives its station (ICY "icy-name"), as bytes; empty when it gives none.
    TTitleEvent onstreamname;
};

// The second embedded engine, in the same panel (GStreamer playbin).
class IRealEngine {
public:
    virtual ~IRealEngine() = default;

    virtual void setsource(const std::string& url) = 0;
    virtual void doplay() = 0;
    virtual void dostop() = 0;
    virtual void setvisible(bool visible) = 0;
    virtual bool isvisible() const = 0;
    // Volume 0 to 100.
    virtual int volume() const = 0;
    virtual void setvolume(int volume) = 0;

    // Buffering progress in percent; 100 when playback runs.
    std::function<void(int percent)> onbuffering;
    std::function<void(const TEngineEnd& end)> onended;
    TTitleEvent ontitle;
    // The name the stream gives its station (ICY "icy-name"), as bytes; empty when it gives none.
    TTitleEvent onstreamname;
};

// Playback status of the remote player.
enum class TRemoteStatus { stopped = 0, playing = 1, paused = 3 };

// The remote-controlled music player (an MPRIS player on the session bus, Audacious by default).
class IRemotePlayer {
public:
    virtual ~IRemotePlayer() = default;

    // Its executable can be found.
    virtual bool installed() const = 0;
    // It is running and answers on the bus.
    virtual bool running() const = 0;
    virtual TRemoteStatus status() const = 0;
    bool playing() const { return status() == TRemoteStatus::playing; }
    // Position in milliseconds, -1 when it has none (nothing to play).
    virtual long long time() const = 0;
    // Number of entries in its playlist.
    virtual int listlength() const = 0;
    // Volume 0 to 255.
    virtual int volume() const = 0;
    virtual void setvolume(int volume) = 0;

    virtual void play() = 0;
    virtual void pause() = 0;  // also resumes a paused player
    virtual void stop() = 0;
    virtual void close() = 0;  // asks it to quit
    // Starts the executable with the address as its one argument (never through a shell, never
    // readable as an option); a running player takes the address over and plays it.
    virtual void start(const std::string& url) = 0;

    // The first answers of a player that is asked in the background are in (until then it
    // answers as not running). An adapter that knows at once never calls it.
    std::function<void()> onfirstanswers;
    // The title of what it plays, from its own metadata.
    TTitleEvent ontitle;
};
