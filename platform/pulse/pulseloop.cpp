#include "platform/pulse/pulseloop.h"

#include <pulse/error.h>
#include <pulse/operation.h>

#include <chrono>
#include <stdexcept>

TPulseLoop::TPulseLoop(const char* clientname)
{
    Floop = pa_mainloop_new();
    if (!Floop)
        throw std::runtime_error("Could not reach the sound server");
    Fcontext = pa_context_new(pa_mainloop_get_api(Floop), clientname);
    if (!Fcontext || pa_context_connect(Fcontext, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        const std::string reason = Fcontext ? lasterror() : "out of memory";
        release();
        throw std::runtime_error("Could not reach the sound server: " + reason);
    }
    // A server that accepts but never answers must not hold the caller for ever.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(connecttimeoutms);
    for (;;) {
        const pa_context_state_t state = pa_context_get_state(Fcontext);
        if (state == PA_CONTEXT_READY)
            break;
        if (!PA_CONTEXT_IS_GOOD(state) || std::chrono::steady_clock::now() >= deadline) {
            const std::string reason = PA_CONTEXT_IS_GOOD(state) ? "no answer" : lasterror();
            release();
            throw std::runtime_error("Could not reach the sound server: " + reason);
        }
        iterate(100);
    }
}

TPulseLoop::~TPulseLoop()
{
    release();
}

void TPulseLoop::release()
{
    if (Fcontext) {
        pa_context_disconnect(Fcontext);
        pa_context_unref(Fcontext);
        Fcontext = nullptr;
    }
    if (Floop) {
        pa_mainloop_free(Floop);
        Floop = nullptr;
    }
}

void TPulseLoop::iterate(int timeoutms)
{
    if (pa_mainloop_prepare(Floop, timeoutms * 1000) < 0)
        return;
    if (pa_mainloop_poll(Floop) < 0)
        return;
    pa_mainloop_dispatch(Floop);
}

void TPulseLoop::waitfor(pa_operation* operation)
{
    if (!operation)
        return;
    while (pa_operation_get_state(operation) == PA_OPERATION_RUNNING &&
           PA_CONTEXT_IS_GOOD(pa_context_get_state(Fcontext)))
        iterate(100);
    pa_operation_unref(operation);
}

std::string TPulseLoop::lasterror() const
{
    return pa_strerror(pa_context_errno(Fcontext));
}
