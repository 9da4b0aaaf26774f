#pragma once
#include <pulse/context.h>
#include <pulse/mainloop.h>

#include <memory>
#include <string>

// A private main loop with a context connected to the sound server, run by the thread that uses
// it. Throws std::runtime_error when the server cannot be reached.
class PulseLoop {
public:
    // How long a connection (or a stream's) may take before it counts as failed.
    static constexpr int connectTimeoutMs = 10000;

    explicit PulseLoop(const char* clientName);
    ~PulseLoop();
    PulseLoop(const PulseLoop&) = delete;
    PulseLoop& operator=(const PulseLoop&) = delete;

    pa_context* context() const { return m_context; }
    // Runs the loop once, waiting at most the given time for an event.
    void iterate(int timeoutMs);
    // Runs the loop without waiting until nothing more is pending: handles every message that
    // came in meanwhile.
    void dispatchWaiting();
    // Runs the loop until the operation is done (or the connection is lost) and releases it.
    void waitFor(pa_operation* operation);
    // The server's last error as text.
    std::string lastError() const;

private:
    void release();

    pa_mainloop* m_loop = nullptr;
    pa_context* m_context = nullptr;
};
