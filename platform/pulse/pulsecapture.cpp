#include "platform/pulse/pulsecapture.h"

#include <pulse/sample.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

TPulseCapture::TPulseCapture(const std::string& source) : Floop("Tarnby's Audio Recorder")
{
    const pa_sample_spec spec{PA_SAMPLE_S16LE, rate, channels};
    // The stream stays on its device: when the device goes, the recording ends and says so
    // instead of going on from another one.
    Fstream = pa_stream_new(Floop.context(), "Recording", &spec, nullptr);
    if (!Fstream)
        throw std::runtime_error("Could not open the input device: " + Floop.lasterror());
    pa_buffer_attr attributes{};
    attributes.maxlength = static_cast<std::uint32_t>(-1);
    attributes.fragsize = static_cast<std::uint32_t>(pa_usec_to_bytes(latencyms * 1000ull, &spec));
    if (pa_stream_connect_record(Fstream, source.empty() ? nullptr : source.c_str(), &attributes,
                                 static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY | PA_STREAM_DONT_MOVE)) < 0) {
        const std::string reason = Floop.lasterror();
        pa_stream_unref(Fstream);
        throw std::runtime_error("Could not open the input device: " + reason);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(TPulseLoop::connecttimeoutms);
    for (;;) {
        const pa_stream_state_t state = pa_stream_get_state(Fstream);
        if (state == PA_STREAM_READY)
            break;
        if (!PA_STREAM_IS_GOOD(state) || std::chrono::steady_clock::now() >= deadline) {
            const std::string reason = PA_STREAM_IS_GOOD(state) ? "no answer" : Floop.lasterror();
            pa_stream_disconnect(Fstream);
            pa_stream_unref(Fstream);
            throw std::runtime_error("Could not open the input device \"" + source + "\": " + reason);
        }
        Floop.iterate(100);
    }
}

TPulseCapture::~TPulseCapture()
{
    pa_stream_disconnect(Fstream);
    pa_stream_unref(Fstream);
}

void TPulseCapture::checkstream() const
{
    if (pa_stream_get_state(Fstream) != PA_STREAM_READY || pa_context_get_state(Floop.context()) != PA_CONTEXT_READY)
        throw std::runtime_error("The input device stopped: " + Floop.lasterror());
}

std::size_t TPulseCapture::takewaiting(std::vector<std::int16_t>& samples)
{
    std::size_t taken = 0;
    while (pa_stream_readable_size(Fstream) > 0) {
        const void* data = nullptr;
        std::size_t bytes = 0;
        if (pa_stream_peek(Fstream, &data, &bytes) < 0)
            throw std::runtime_error("Could not read from the input device: " + Floop.lasterror());
        if (bytes == 0)
            break;
        // A hole (no data) carries no sound to keep.
        if (data) {
            const std::size_t count = bytes / sizeof(std::int16_t);
            const std::size_t start = samples.size();
            samples.resize(start + count);
            std::memcpy(samples.data() + start, data, count * sizeof(std::int16_t));
            taken += count;
        }
        pa_stream_drop(Fstream);
    }
    return taken;
}

bool TPulseCapture::read(std::vector<std::int16_t>& samples, int timeoutms)
{
    checkstream();
    if (pa_stream_readable_size(Fstream) == 0)
        Floop.iterate(timeoutms);
    checkstream();
    const std::size_t start = samples.size();
    const std::size_t taken = takewaiting(samples);
    const std::size_t keep = bufferframes * channels;
    if (taken <= keep)
        return false;
    // Only the newest buffer's worth is kept.
    samples.erase(samples.begin() + static_cast<std::ptrdiff_t>(start),
                  samples.begin() + static_cast<std::ptrdiff_t>(start + taken - keep));
    return true;
}

void TPulseCapture::readupto(std::vector<std::int16_t>& samples, std::chrono::steady_clock::time_point moment)
{
    using namespace std::chrono;
    checkstream();
    Floop.waitfor(pa_stream_update_timing_info(Fstream, nullptr, nullptr));
    checkstream();
    pa_usec_t latency = 0;
    int negative = 0;
    // Negative: what was read is ahead of the moment already (a monitor hears a sink's sound as
    // the sink renders it, before it plays).
    if (pa_stream_get_latency(Fstream, &latency, &negative) < 0 || negative)
        return;
    // The latency is how far the stream's reading lags the source now; what came in after the
    // moment is not wanted.
    const auto now = steady_clock::now();
    const auto since = duration_cast<microseconds>(now - std::min(moment, now)).count();
    const long long wanted = (static_cast<long long>(latency) - since) * rate / 1000000;
    if (wanted <= 0)
        return;
    const std::size_t start = samples.size();
    const std::size_t wantedsamples = static_cast<std::size_t>(wanted) * channels;
    const auto deadline = now + microseconds(latency) + milliseconds(1000);
    while (samples.size() - start < wantedsamples && steady_clock::now() < deadline) {
        if (pa_stream_readable_size(Fstream) == 0)
            Floop.iterate(latencyms);
        checkstream();
        takewaiting(samples);
    }
    if (samples.size() - start > wantedsamples)
        samples.resize(start + wantedsamples);
}

void TPulseCapture::pause()
{
    Floop.waitfor(pa_stream_cork(Fstream, 1, nullptr, nullptr));
    std::vector<std::int16_t> dropped;
    takewaiting(dropped);
}

void TPulseCapture::resume()
{
    Floop.waitfor(pa_stream_flush(Fstream, nullptr, nullptr));
    Floop.waitfor(pa_stream_cork(Fstream, 0, nullptr, nullptr));
}
