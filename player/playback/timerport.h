#pragma once
#include <functional>

// A repeating timer of the window; its ticks are handed to the logic by the window.
class ITimer {
public:
    virtual ~ITimer() = default;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool active() const = 0;
};

// A one-shot timer of the window: starting it again replaces the wait; ontimeout is called on the
// main thread when the wait is over.
class IDelayTimer {
public:
    virtual ~IDelayTimer() = default;
    virtual void start(int milliseconds) = 0;
    virtual void stop() = 0;

    std::function<void()> ontimeout;
};
