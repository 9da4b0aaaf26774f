#include "platform/pulse/pulsestream.h"

#include <pulse/sample.h>

#include <algorithm>
#include <stdexcept>
#include <thread>

PulseStream::PulseStream(const std::string& source, int serverBufferMs) : m_loop("Tarnby's Audio Recorder")
{
    const pa_sample_spec spec{PA_SAMPLE_S16LE, rate, channels};
    // The stream stays on its device: when the device goes, the recording ends and says so
    // instead of going on from another one.
    m_stream = pa_stream_new(m_loop.context(), "Recording", &spec, nullptr);
    if (!m_stream)
        throw std::runtime_error("Could not open the input device: " + m_loop.lastError());
    pa_buffer_attr attributes{};
    attributes.maxlength = serverBufferMs > 0
        ? static_cast<std::uint32_t>(pa_usec_to_bytes(static_cast<pa_usec_t>(serverBufferMs) * 1000, &spec))
        : static_cast<std::uint32_t>(-1);
    attributes.fragsize = static_cast<std::uint32_t>(pa_usec_to_bytes(latencyMs * 1000ull, &spec));
    if (pa_stream_connect_record(m_stream, source.empty() ? nullptr : source.c_str(), &attributes,
                                 static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY | PA_STREAM_DONT_MOVE)) < 0) {
        const std::string reason = m_loop.lastError();
        pa_stream_unref(m_stream);
        throw std::runtime_error("Could not open the input device: " + reason);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(PulseLoop::connectTimeoutMs);
    for (;;) {
        const pa_stream_state_t state = pa_stream_get_state(m_stream);
        if (state == PA_STREAM_READY)
            break;
        if (!PA_STREAM_IS_GOOD(state) || std::chrono::steady_clock::now() >= deadline) {
            const std::string reason = PA_STREAM_IS_GOOD(state) ? "no answer" : m_loop.lastError();
            pa_stream_disconnect(m_stream);
            pa_stream_unref(m_stream);
            throw std::runtime_error("Could not open the input device \"" + source + "\": " + reason);
        }
        m_loop.iterate(100);
    }
}

PulseStream::~PulseStream()
{
    pa_stream_disconnect(m_stream);
    pa_stream_unref(m_stream);
}

void PulseStream::checkStream() const
{
    // A lost connection takes every stream with it: that is the server, not the device.
    if (pa_context_get_state(m_loop.context()) != PA_CONTEXT_READY)
        throw std::runtime_error("The sound server stopped: " + m_loop.lastError());
    if (pa_stream_get_state(m_stream) != PA_STREAM_READY)
        throw std::runtime_error("The input device stopped: " + m_loop.lastError());
}

std::size_t PulseStream::takeWaiting(std::vector<std::int16_t>& samples)
{
    std::size_t taken = 0;
    while (pa_stream_readable_size(m_stream) > 0) {
        const void* data = nullptr;
        std::size_t bytes = 0;
        if (pa_stream_peek(m_stream, &data, &bytes) < 0)
            throw std::runtime_error("Could not read from the input device: " + m_loop.lastError());
        if (bytes == 0)
            break;
        // A hole (no data) carries no sound to keep.
        if (data) {
            const std::size_t count = bytes / sizeof(std::int16_t);
            const auto* first = static_cast<const std::int16_t*>(data);
            samples.insert(samples.end(), first, first + count);
            taken += count;
        }
        pa_stream_drop(m_stream);
    }
    return taken;
}

bool PulseStream::read(std::vector<std::int16_t>& samples, int timeoutMs)
{
    using namespace std::chrono;
    checkStream();
    // A whole block, or what came by the timeout: a source that hands over small packets does
    // not make every caller wake for each of them.
    const std::size_t block = static_cast<std::size_t>(rate) * latencyMs / 1000 * channels * sizeof(std::int16_t);
    const auto deadline = steady_clock::now() + milliseconds(timeoutMs);
    constexpr std::size_t bytesPerSecond = static_cast<std::size_t>(rate) * channels * sizeof(std::int16_t);
    m_loop.dispatchWaiting();
    for (auto now = steady_clock::now(); now < deadline; now = steady_clock::now()) {
        const std::size_t readable = pa_stream_readable_size(m_stream);
        if (readable == static_cast<std::size_t>(-1) || readable >= block)
            break;
        // The rest of the block cannot come sooner than the source captures it: sleep that long
        // rather than wake for each packet, then take every packet that came meanwhile.
        const auto missing = microseconds((block - readable) * 1000000 / bytesPerSecond);
        std::this_thread::sleep_until(std::min(now + missing, deadline));
        m_loop.dispatchWaiting();
        checkStream();
    }
    checkStream();
    const std::size_t start = samples.size();
    const std::size_t taken = takeWaiting(samples);
    count(taken);
    const std::size_t keep = bufferFrames * channels;
    if (taken <= keep)
        return false;
    m_overrunFrames += static_cast<long long>((taken - keep) / channels);
    // Only the newest buffer's worth is kept.
    samples.erase(samples.begin() + static_cast<std::ptrdiff_t>(start),
                  samples.begin() + static_cast<std::ptrdiff_t>(start + taken - keep));
    return true;
}

void PulseStream::readUpTo(std::vector<std::int16_t>& samples, std::chrono::steady_clock::time_point moment)
{
    using namespace std::chrono;
    checkStream();
    m_loop.waitFor(pa_stream_update_timing_info(m_stream, nullptr, nullptr));
    checkStream();
    pa_usec_t latency = 0;
    int negative = 0;
    // Negative: what was read is ahead of the moment already (a monitor hears a sink's sound as
    // the sink renders it, before it plays).
    if (pa_stream_get_latency(m_stream, &latency, &negative) < 0 || negative)
        return;
    // The latency is how far the stream's reading lags the source now; what came in after the
    // moment is not wanted.
    const auto now = steady_clock::now();
    const auto since = duration_cast<microseconds>(now - std::min(moment, now)).count();
    const long long wanted = (static_cast<long long>(latency) - since) * rate / 1000000;
    if (wanted <= 0)
        return;
    const std::size_t start = samples.size();
    const std::size_t wantedSamples = static_cast<std::size_t>(wanted) * channels;
    const auto deadline = now + microseconds(latency) + milliseconds(1000);
    while (samples.size() - start < wantedSamples && steady_clock::now() < deadline) {
        if (pa_stream_readable_size(m_stream) == 0)
            m_loop.iterate(latencyMs);
        checkStream();
        count(takeWaiting(samples));
    }
    if (samples.size() - start > wantedSamples)
        samples.resize(start + wantedSamples);
}

void PulseStream::count(std::size_t samples)
{
    if (samples == 0)
        return;
    const auto now =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch());
    m_gaps.arrived(static_cast<std::int64_t>(samples / channels), now.count(), pa_stream_readable_size(m_stream) == 0);
}

void PulseStream::pause()
{
    m_loop.waitFor(pa_stream_cork(m_stream, 1, nullptr, nullptr));
    std::vector<std::int16_t> dropped;
    takeWaiting(dropped);
}

void PulseStream::resume()
{
    m_loop.waitFor(pa_stream_flush(m_stream, nullptr, nullptr));
    m_loop.waitFor(pa_stream_cork(m_stream, 0, nullptr, nullptr));
    m_gaps.restart();
}
