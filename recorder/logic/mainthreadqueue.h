#pragma once
#include <functional>

// Hands work from any thread to the program's main thread, where it runs later, in order.
// Work still waiting when the queue goes is dropped.
class IMainThreadQueue {
public:
    virtual ~IMainThreadQueue() = default;
    virtual void post(std::function<void()> work) = 0;
};
