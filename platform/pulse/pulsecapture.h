#pragma once
#include "platform/pulse/pulseloop.h"

#include <pulse/stream.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

// Capture from one source at 48000 Hz, 16-bit stereo, with 100 ms latency, read by the thread
// that owns the object. Throws std::runtime_error with a readable text on every failure.
class TPulseCapture {
public:
    static constexpr int rate = 48000;
    static constexpr int channels = 2;
    static constexpr int latencyms = 100;
    // The capture buffer; more sound waiting than this is an overrun. Some sources deliver in
    // bursts of two seconds, so it holds four.
    static constexpr std::size_t bufferframes = rate * 4;

    // An empty source name means the server's default source.
    explicit TPulseCapture(const std::string& source);
    ~TPulseCapture();
    TPulseCapture(const TPulseCapture&) = delete;
    TPulseCapture& operator=(const TPulseCapture&) = delete;

    // Waits up to the given time for sound and appends what is waiting to samples (interleaved).
    // Returns true on an overrun: then only the newest buffer's worth was taken.
    bool read(std::vector<std::int16_t>& samples, int timeoutms);

    // Appends the sound captured up to the given moment that the server and this stream still
    // hold (their latency), so that a stop or a pause keeps everything heard before it.
    void readupto(std::vector<std::int16_t>& samples, std::chrono::steady_clock::time_point moment);

    // Stops the flow from the server; what was waiting is dropped.
    void pause();
    void resume();

private:
    void checkstream() const;
    std::size_t takewaiting(std::vector<std::int16_t>& samples);

    TPulseLoop Floop;
    pa_stream* Fstream = nullptr;
};
