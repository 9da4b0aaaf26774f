/*
 * Connects to the sound server while being constructed, then turns the loop when the calling
 * thread asks for it. Replies from the server are therefore handled inside iterate,
 * dispatchWaiting or waitFor, on the caller's own thread. A constructor that throws calls release
 * first, because no destructor runs for an object that was not completed.
 */
#include "platform/pulse/pulseloop.h"

#include <pulse/error.h>
#include <pulse/operation.h>

#include <chrono>
#include <stdexcept>

PulseLoop::PulseLoop(const char* clientName)
{
    m_loop = pa_mainloop_new();
    if (!m_loop)
        throw std::runtime_error("Could not reach the sound server");
    m_context = pa_context_new(pa_mainloop_get_api(m_loop), clientName);
    if (!m_context || pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        // The reason is read before release, since lastError needs the context; without a context
        // there is none to ask.
        const std::string reason = m_context ? lastError() : "out of memory";
        release();
        throw std::runtime_error("Could not reach the sound server: " + reason);
    }
    // A server that accepts but never answers must not hold the caller for ever.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(connectTimeoutMs);
    for (;;) {
        const pa_context_state_t state = pa_context_get_state(m_context);
        if (state == PA_CONTEXT_READY)
            break;
        if (!PA_CONTEXT_IS_GOOD(state) || std::chrono::steady_clock::now() >= deadline) {
            const std::string reason = PA_CONTEXT_IS_GOOD(state) ? "no answer" : lastError();
            release();
            throw std::runtime_error("Could not reach the sound server: " + reason);
        }
        // Slices of at most 100 ms let the deadline be checked even while the server stays silent.
        iterate(100);
    }
}

PulseLoop::~PulseLoop()
{
    release();
}

void PulseLoop::release()
{
    // The null checks let this serve a constructor that got only part way. The context goes first
    // because it runs on the loop's API.
    if (m_context) {
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
        m_context = nullptr;
    }
    if (m_loop) {
        pa_mainloop_free(m_loop);
        m_loop = nullptr;
    }
}

void PulseLoop::iterate(int timeoutMs)
{
    // The poll timeout is in microseconds, so 100 ms is passed as 100000.
    if (pa_mainloop_prepare(m_loop, timeoutMs * 1000) < 0)
        return;
    if (pa_mainloop_poll(m_loop) < 0)
        return;
    pa_mainloop_dispatch(m_loop);
}

void PulseLoop::dispatchWaiting()
{
    // Bounded, so that a connection that keeps sending does not hold the caller here.
    constexpr int mostRounds = 64;
    for (int round = 0; round < mostRounds; ++round) {
        if (pa_mainloop_prepare(m_loop, 0) < 0 || pa_mainloop_poll(m_loop) < 0)
            return;
        // Zero means that no event was waiting, a negative result that the loop failed or was told
        // to quit.
        if (pa_mainloop_dispatch(m_loop) <= 0)
            return;
    }
}

void PulseLoop::waitFor(pa_operation* operation)
{
    if (!operation)
        return;
    while (pa_operation_get_state(operation) == PA_OPERATION_RUNNING &&
           PA_CONTEXT_IS_GOOD(pa_context_get_state(m_context)))
        iterate(100);
    pa_operation_unref(operation);
}

std::string PulseLoop::lastError() const
{
    return pa_strerror(pa_context_errno(m_context));
}
