#pragma once
#include <optional>

// When a stream engine that prerolls and buffers (GStreamer's playbin) runs and when it holds,
// decided from the events its pipeline reports. Playback prerolls in PAUSED and runs once the
// buffer of a network source is full; when the buffer runs low it holds in PAUSED again until
// the buffer is full. Live sources neither preroll nor wait. Until the first preroll the state is
// left alone: the pipeline is on its way to PAUSED anyway, and a demuxer may seek (flushing the
// sink) while it loads; a state change asked for in between can leave the pipeline waiting for
// PLAYING for good.

// What the pipeline is to do after an event.
enum class TPipelineStep { none, pause, play, stop };

// How the pipeline answered the request for PAUSED that starts a play.
enum class TPrerollStart { failed, prerolling, live };

struct TBufferingAction {
    TPipelineStep step = TPipelineStep::none;
    // A percentage for the user: below 100 while buffering, 100 when playback runs.
    std::optional<int> report;
    // Ask the buffer now how full it is, and hand its answer to asked().
    bool ask = false;

    bool operator==(const TBufferingAction&) const = default;
};

class TStreamBuffering {
public:
    // A play was asked for; the pipeline was asked for PAUSED and answered so.
    TBufferingAction start(TPrerollStart answer);
    // The stream's buffer reports how full it is (a buffering message).
    TBufferingAction buffering(int percent);
    // The pipeline has prerolled (asynchronous state change done).
    TBufferingAction prerolled();
    // The pipeline as a whole has reached PLAYING.
    TBufferingAction running();
    // The buffer's own answer while held: whether it still fills. A buffer can fill up while the
    // pipeline holds without posting its 100 %, so while held it is also asked directly.
    TBufferingAction asked(bool busy);
    // An error: nothing more will play.
    TBufferingAction failed();
    // Playback stopped (by the user, a new source or an error).
    void stop();

    // Held in PAUSED until the buffer is full again: the time to ask the buffer directly.
    bool held() const { return Fwanted && Fbuffering; }
    // A play was asked for and no stop came since.
    bool wanted() const { return Fwanted; }

private:
    TBufferingAction report(int percent);
    TBufferingAction hold();
    TBufferingAction resume();

    bool Fwanted = false;
    bool Fbuffering = false;  // held in PAUSED until the buffer is full again
    bool Fprerolled = false;  // the first preroll of this run is done
    bool Flive = false;  // the source plays as it comes, without preroll or buffering
    int Flastreport = -1;
};
