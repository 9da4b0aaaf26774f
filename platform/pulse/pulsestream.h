#pragma once
#include "platform/pulse/pulseloop.h"
#include "recorder/logic/captureport.h"

#include <pulse/stream.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

// One record stream from one source at 48000 Hz, 16-bit stereo, in blocks of 100 ms, with a
// connection of its own that the thread reading it runs.
class PulseStream final : public ICaptureStream {
public:
    // An empty source name means the server's default source.
    explicit PulseStream(const std::string& source);
    ~PulseStream() override;
    PulseStream(const PulseStream&) = delete;
    PulseStream& operator=(const PulseStream&) = delete;

    bool read(std::vector<std::int16_t>& samples, int timeoutMs) override;
    void readUpTo(std::vector<std::int16_t>& samples, std::chrono::steady_clock::time_point moment) override;
    void pause() override;
    void resume() override;

private:
    void checkStream() const;
    std::size_t takeWaiting(std::vector<std::int16_t>& samples);

    PulseLoop m_loop;
    pa_stream* m_stream = nullptr;
};
