#pragma once
#include "common/clock.h"

// A clock that moves only when the test moves it.
class TFakeClock final : public IClock {
public:
    double moment = 45000.5;  // 2023-03-15 12:00:00
    double now() const override { return moment; }
    void advanceseconds(double seconds) { moment += seconds / 86400.0; }
};
