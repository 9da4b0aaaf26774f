#pragma once
#include "player/shell/couplingports.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

// The start-up timer on a QTimer. A QTimer counts at most about 24 days in one go, so a longer
// interval is run in parts and ticks once, when the whole of it has passed.
class TQtStartupTimer final : public QObject, public IStartupTimer {
    Q_OBJECT
public:
    explicit TQtStartupTimer(std::function<void()> ontick, std::int64_t longestpart = 24LL * 60 * 60 * 1000,
                             QObject* parent = nullptr);

    void start(std::int64_t milliseconds) override;
    void stop() override;
    bool active() const { return Ftimer.isActive(); }

private:
    void startpart();
    void partdone();

    std::function<void()> Fontick;
    std::int64_t Flongestpart;
    std::int64_t Fremaining = 0;
    QTimer Ftimer;
};

// The start-up timer as the player's shell parts make it.
std::unique_ptr<IStartupTimer> makeStartupTimer(std::function<void()> onTick);
