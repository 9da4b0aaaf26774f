/*
 * Counts an interval down in parts: start sets what remains, startPart takes a piece off it and
 * arms the single-shot timer, and finishPart arms the next piece or ticks. A part is at least 1
 * ms, so the remainder shrinks each time.
 */
#include "platform/qt/coupling/startuptimer.h"

#include <algorithm>

QtStartupTimer::QtStartupTimer(std::function<void()> onTick, std::int64_t longestPart, QObject* parent)
    : QObject(parent), m_onTick(std::move(onTick)), m_longestPart(std::max<std::int64_t>(1, longestPart))
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &QtStartupTimer::finishPart);
}

void QtStartupTimer::start(std::int64_t milliseconds)
{
    m_remaining = std::max<std::int64_t>(0, milliseconds);
    startPart();
}

void QtStartupTimer::stop()
{
    m_timer.stop();
}

void QtStartupTimer::startPart()
{
    // With parts of 1000, an interval of 2500 runs as 1000, 1000 and 500. An interval of 0 still
    // passes through the timer, so the tick comes from the event loop and not from within start.
    const std::int64_t part = std::min(m_remaining, m_longestPart);
    m_remaining -= part;
    m_timer.start(static_cast<int>(part));
}

void QtStartupTimer::finishPart()
{
    if (m_remaining > 0) {
        startPart();
        return;
    }
    // One tick is all the start-up timer is used for: it docks the recorder or ends the player.
    m_onTick();
}

std::unique_ptr<IStartupTimer> makeStartupTimer(std::function<void()> onTick)
{
    return std::make_unique<QtStartupTimer>(std::move(onTick));
}
