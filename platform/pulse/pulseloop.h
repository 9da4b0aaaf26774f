#pragma once
#include <pulse/context.h>
#include <pulse/mainloop.h>

#include <memory>
#include <string>

// A private main loop with a context connected to the sound server, run by the thread that owns
// it. Throws std::runtime_error when the server cannot be reached.
class TPulseLoop {
public:
    // How long a connection (or a stream's) may take before it counts as failed.
    static constexpr int connecttimeoutms = 10000;

    explicit TPulseLoop(const char* clientname);
    ~TPulseLoop();
    TPulseLoop(const TPulseLoop&) = delete;
    TPulseLoop& operator=(const TPulseLoop&) = delete;

    pa_context* context() const { return Fcontext; }
    // Runs the loop once, waiting at most the given time for an event.
    void iterate(int timeoutms);
    // Runs the loop until the operation is done (or the connection is lost) and releases it.
    void waitfor(pa_operation* operation);
    // The server's last error as text.
    std::string lasterror() const;

private:
    void release();

    pa_mainloop* Floop = nullptr;
    pa_context* Fcontext = nullptr;
};
