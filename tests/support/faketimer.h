#pragma once
#include "player/playback/timerport.h"

#include <vector>

class TFakeTimer final : public ITimer {
public:
    void start() override { running = true; }
    void stop() override { running = false; }
    bool active() const override { return running; }
    bool running = false;
};

// Remembers the waits it was started with; the test calls fire() for the wait to be over.
class TFakeDelayTimer final : public IDelayTimer {
public:
    void start(int milliseconds) override
    {
        waits.push_back(milliseconds);
        running = true;
    }
    void stop() override { running = false; }
    void fire()
    {
        running = false;
        if (ontimeout)
            ontimeout();
    }

    std::vector<int> waits;
    bool running = false;
};
