#pragma once

// The port to the wall clock: the local date and time as a TDateTime.
class IClock {
public:
    virtual ~IClock() = default;
    virtual double now() const = 0;
};
