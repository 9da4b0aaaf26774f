#pragma once
#include "player/shell/couplingports.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

// The start-up timer on a QTimer. A QTimer counts at most about 24 days in one go, so a longer
// interval is run in parts and ticks once, when the whole of it has passed.
class QtStartupTimer final : public QObject, public IStartupTimer {
    Q_OBJECT
public:
    explicit QtStartupTimer(std::function<void()> onTick, std::int64_t longestPart = 24LL * 60 * 60 * 1000,
                            QObject* parent = nullptr);

    void start(std::int64_t milliseconds) override;
    void stop() override;
    bool active() const { return m_timer.isActive(); }

private:
    void startPart();
    void finishPart();

    std::function<void()> m_onTick;
    std::int64_t m_longestPart;
    std::int64_t m_remaining = 0;
    QTimer m_timer;
};

// The start-up timer as the player's shell parts make it.
std::unique_ptr<IStartupTimer> makeStartupTimer(std::function<void()> onTick);
