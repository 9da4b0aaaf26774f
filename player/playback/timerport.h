#pragma once

// A repeating timer of the window; its ticks are handed to the logic by the window.
class ITimer {
public:
    virtual ~ITimer() = default;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool active() const = 0;
};
