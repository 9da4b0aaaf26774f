#include "player/ui/delaytimer.h"

TQtDelayTimer::TQtDelayTimer()
{
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        if (ontimeout)
            ontimeout();
    });
}

void TQtDelayTimer::start(int milliseconds)
{
    m_timer.start(milliseconds);
}

void TQtDelayTimer::stop()
{
    m_timer.stop();
}
