#pragma once
#include <cstdint>

// Counts the sound a stream lost: the frames that should have come in by a moment of the steady
// clock and did not. The source's pace is learnt as the stream goes (a source that runs ahead, or
// delivers in bursts, sets how far ahead it may be); a shortfall beyond that by more than the
// threshold, seen once everything waiting was read, is sound the server dropped.
class GapCounter {
public:
    static constexpr std::int64_t rate = 48000;
    // Shortfalls smaller than this are the jitter of delivery, not loss.
    static constexpr std::int64_t thresholdFrames = rate;
    // The most a block of the steady pace holds.
    static constexpr std::int64_t steadyBlockFrames = rate / 4;

    // Counting starts again at the next arrival (after a pause, nothing is lost).
    void restart() { m_started = false; }
    // Frames (at least one) came in; `microseconds` is the steady clock now. `drained`: nothing
    // more waits in the stream.
    void arrived(std::int64_t frames, std::int64_t microseconds, bool drained);
    std::int64_t lostFrames() const { return m_lost; }

private:
    bool m_started = false;
    std::int64_t m_start = 0;  // the clock at the first arrival, in microseconds
    std::int64_t m_frames = 0;  // frames that came in since
    std::int64_t m_allowed = 0;  // the shortfall the source's own pace accounts for
    std::int64_t m_lost = 0;
};
