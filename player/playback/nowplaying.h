#pragma once
#include <string>

// Where playback stands: nothing wanted (never played, stopped, ended, failed or given up), on its
// way (connecting, buffering, connecting again), or sound running.
enum class PlaybackPhase { stopped, starting, playing };

// What the player plays, as the core knows it.
struct TNowPlaying {
    // The station's name; empty for a typed address.
    std::string station;
    // The station's index (1-based); 0 for a typed address.
    int index = 0;
    // The address the user chose, for a name when neither the station nor the stream has one.
    std::string address;
    // Told with the status, or with the engine that is given something to play.
    PlaybackPhase phase = PlaybackPhase::stopped;
    // The name of the engine that was last given something to play (see enginetable.h); empty
    // when none was, or it stopped.
    std::string engine;
    // The status line's text, kept until the next one.
    std::string status;
    // The chosen volume as linear amplitude in percent (each engine maps it to its own scale),
    // kept while nothing plays; -1 until known.
    int volume = -1;
    // The stream's own title as display text (see streamtitletext), empty while it sends none and
    // whenever no engine plays.
    std::string title;
    // The name the stream gives its station (ICY "icy-name") as display text, kept and cleared
    // like the title; it names a typed address, which has no station name of its own.
    std::string streamname;
};

// Which fields of TNowPlaying a change touched. The status is reported each time it is set, also
// with the same text (the status line shows every step).
struct TNowPlayingChanges {
    bool station = false;
    bool engine = false;
    bool status = false;
    bool volume = false;
    bool title = false;
};

// One observer of what plays (the window's status line, a desktop service, ...). Called on the
// main thread, after the core's state has changed.
class INowPlayingListener {
public:
    virtual ~INowPlayingListener() = default;
    virtual void nowplayingchanged(const TNowPlaying& now, const TNowPlayingChanges& changes) = 0;
};
