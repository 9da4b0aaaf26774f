#pragma once
#include "common/clock.h"

// The system's local time.
class SystemClock final : public IClock {
public:
    double now() const override;
};
