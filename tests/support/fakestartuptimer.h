#pragma once
#include "player/shell/couplingports.h"

#include <cstdint>
#include <vector>

// Remembers the intervals it was started with and whether it runs.
class TFakeStartupTimer final : public IStartupTimer {
public:
    void start(std::int64_t milliseconds) override
    {
        intervals.push_back(milliseconds);
        running = true;
    }
    void stop() override { running = false; }

    std::vector<std::int64_t> intervals;
    bool running = false;
};
