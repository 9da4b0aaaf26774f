/*
 * A timer reduced to a running flag; it measures no time and fires nothing.
 */
#pragma once
#include "player/playback/timerport.h"

class TFakeTimer final : public ITimer {
public:
    void start() override { running = true; }
    void stop() override { running = false; }
    bool active() const override { return running; }
    bool running = false;
};
