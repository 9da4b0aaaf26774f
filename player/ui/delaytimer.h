#pragma once
#include "player/playback/timerport.h"

#include <QTimer>

// A single-shot QTimer of the window as playback's delay port.
class QtDelayTimer final : public IDelayTimer {
public:
    QtDelayTimer();
    void start(int milliseconds) override;
    void stop() override;

private:
    QTimer m_timer;
};
