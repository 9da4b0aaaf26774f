#include "player/ui/delaytimer.h"

TQtDelayTimer::TQtDelayTimer()
{
    Ftimer.setSingleShot(true);
    QObject::connect(&Ftimer, &QTimer::timeout, [this] {
        if (ontimeout)
            ontimeout();
    });
}

void TQtDelayTimer::start(int milliseconds)
{
    Ftimer.start(milliseconds);
}

void TQtDelayTimer::stop()
{
    Ftimer.stop();
}
