/*
 * Runs a one-shot countdown that calls ontimeout if set; starting again while it runs restarts it.
 */
#include "player/ui/delaytimer.h"

QtDelayTimer::QtDelayTimer()
{
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        if (ontimeout)
            ontimeout();
    });
}

void QtDelayTimer::start(int milliseconds)
{
    m_timer.start(milliseconds);
}

void QtDelayTimer::stop()
{
    m_timer.stop();
}
