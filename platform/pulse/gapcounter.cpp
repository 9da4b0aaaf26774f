#include "platform/pulse/gapcounter.h"

#include <algorithm>

void GapCounter::arrived(std::int64_t frames, std::int64_t microseconds, bool drained)
{
    if (!m_started) {
        // The first block came in whole: the clock counts from its start.
        m_started = true;
        m_start = microseconds - frames * 1000000 / rate;
        m_frames = 0;
        m_allowed = 0;
    }
    m_frames += frames;
    // Only a block of the steady pace tells: a larger one is a backlog still coming in from the
    // server, or a burst of a source that delivers so.
    if (!drained || frames > steadyBlockFrames)
        return;
    const std::int64_t expected = (microseconds - m_start) * rate / 1000000;
    const std::int64_t shortfall = expected - m_frames;
    // A source ahead of the clock lowers what is allowed; a shortfall beyond it by more than the
    // threshold is lost, and what is allowed follows it.
    m_allowed = std::min(m_allowed, shortfall);
    if (shortfall - m_allowed > thresholdFrames) {
        m_lost += shortfall - m_allowed;
        m_allowed = shortfall;
    }
}
