#include "platform/qt/coupling/startuptimer.h"

#include <algorithm>

TQtStartupTimer::TQtStartupTimer(std::function<void()> ontick, std::int64_t longestpart, QObject* parent)
    : QObject(parent), Fontick(std::move(ontick)), Flongestpart(std::max<std::int64_t>(1, longestpart))
{
    Ftimer.setSingleShot(true);
    Ftimer.setTimerType(Qt::PreciseTimer);
    connect(&Ftimer, &QTimer::timeout, this, &TQtStartupTimer::partdone);
}

void TQtStartupTimer::start(std::int64_t milliseconds)
{
    Fremaining = std::max<std::int64_t>(0, milliseconds);
    startpart();
}

void TQtStartupTimer::stop()
{
    Ftimer.stop();
}

void TQtStartupTimer::startpart()
{
    const std::int64_t part = std::min(Fremaining, Flongestpart);
    Fremaining -= part;
    Ftimer.start(static_cast<int>(part));
}

void TQtStartupTimer::partdone()
{
    if (Fremaining > 0) {
        startpart();
        return;
    }
    // One tick is all the start-up timer is used for: it docks the recorder or ends the player.
    Fontick();
}

std::unique_ptr<IStartupTimer> makeStartupTimer(std::function<void()> onTick)
{
    return std::make_unique<TQtStartupTimer>(std::move(onTick));
}
