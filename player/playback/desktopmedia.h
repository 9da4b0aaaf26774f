#pragma once
#include <functional>
#include <string>
#include <vector>

// What the desktop's media controls (media keys, the sound menu, playerctl) see of the player.
enum class TMediaStatus { stopped, playing, paused };

struct TMediaState {
    TMediaStatus status = TMediaStatus::stopped;
    // What plays: the stream's title, or else the station's name; empty when nothing plays.
    std::string title;
    // The artist when the stream's title reads "Artist - Title" (title then holds the rest).
    std::vector<std::string> artists;
    // Another number each time another station or address starts; 0 until something plays.
    int track = 0;
    // The chosen volume in percent of full amplitude (linear); -1 while unknown.
    int volume = -1;
    bool cangonext = false;
    bool cangoprevious = false;

    bool operator==(const TMediaState&) const = default;
};

// The player as the desktop drives it: commands in, state out. Everything is called on the main
// thread; commands may change the state before they return (onchanged is then called first).
class IDesktopMedia {
public:
    virtual ~IDesktopMedia() = default;

    virtual TMediaState mediastate() const = 0;

    // Play starts the last station again when nothing plays; pause stops a stream that cannot
    // pause.
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void playpause() = 0;
    virtual void stop() = 0;
    // The next or previous row of the station list.
    virtual void next() = 0;
    virtual void previous() = 0;
    // Percent, 0 to 100.
    virtual void setvolume(int percent) = 0;
    // Whether an address given by another program would be played (only web addresses are).
    virtual bool acceptsuri(const std::string& uri) const = 0;
    // Plays such an address, as if typed; one that is not accepted is left alone.
    virtual void openuri(const std::string& uri) = 0;
    // The main window to the front.
    virtual void raise() = 0;
    // The program's ordinary shut-down.
    virtual void quit() = 0;

    // Called after mediastate() changed (possibly several changes at once).
    std::function<void()> onchanged;
};
