#pragma once
#include "common/clock.h"
#include "player/playback/playbackengine.h"

#include <string>

// When the player connects again by itself. A stream that ends or fails while it should be
// playing (it played since the user chose it) is connected again after 1, 2, 4, 8 ... and at most
// 30 seconds, for at most 10 minutes after it was lost; then its error is shown. Never after a
// server's refusal of the address (HTTP 4xx), a file's real end, a first connection that failed
// (the address is wrong, the user should see why at once), or a stop or new choice of the user.
// A stream that plays only briefly between failures keeps counting: no restart loop.

inline constexpr int firstretryseconds = 1;
inline constexpr int longestretryseconds = 30;
inline constexpr int reconnectlimitseconds = 10 * 60;
// Playing this long after a reconnect counts as recovered: a later loss starts afresh.
inline constexpr int steadyplayseconds = 30;

enum class TEndAction {
    ignore,  // nothing was wanted (stopped meanwhile)
    finished,  // a file played to its end
    failed,  // show the error
    reconnect,  // connect again after the wait
};

struct TEndDecision {
    TEndAction action = TEndAction::ignore;
    // The reason to show with a failure.
    std::string error;
    // For a reconnect: seconds to wait before it.
    int waitseconds = 0;

    bool operator==(const TEndDecision&) const = default;
};

class TReconnectPolicy {
public:
    explicit TReconnectPolicy(const IClock& clock) : Fclock(clock) {}

    // The user chose a station or address: whatever was being retried is forgotten.
    void started();
    // Sound runs.
    void playing();
    // Playback ended by itself: what follows.
    TEndDecision ended(const EngineEnd& end);
    // The user stopped, or playback failed for good: nothing is due any more.
    void stopped();

    // Waiting for, or making, a connection again.
    bool reconnecting() const { return Freconnecting; }

private:
    double seconds() const;

    const IClock& Fclock;
    bool Fwanted = false;
    bool Fplayed = false;
    bool Freconnecting = false;
    bool Flost = false;  // since the stream was lost, it has not played steadily again
    int Fattempts = 0;
    double Flostat = 0;  // seconds, when the stream was lost
    double Fplayingsince = -1;  // seconds, when sound last came back; -1 while none runs
    std::string Flasterror;
};
