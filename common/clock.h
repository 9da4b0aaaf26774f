#pragma once

// The port to the wall clock: the local date and time as days since 1899-12-30 00:00, the
// fraction being the time of day (common/tdatetime.h).
class IClock {
public:
    virtual ~IClock() = default;
    virtual double now() const = 0;
};
