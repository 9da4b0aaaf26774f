#pragma once
#include "platform/pulse/gapcounter.h"
#include "platform/pulse/pulseloop.h"
#include "recorder/logic/captureport.h"

#include <pulse/stream.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

// One record stream from one source at 48000 Hz, 16-bit stereo, in blocks of 100 ms, with a
// connection of its own that the thread reading it runs. It counts the sound lost: what an overrun
// left out, and what the server dropped while the stream was not read (by the stream's pace).
class PulseStream final : public ICaptureStream {
public:
    // An empty source name means the server's default source. The server holds what is not read
    // yet up to serverBufferMs (0: as much as it holds by default, many seconds) and drops the rest.
    explicit PulseStream(const std::string& source, int serverBufferMs = 0);
    ~PulseStream() override;
    PulseStream(const PulseStream&) = delete;
    PulseStream& operator=(const PulseStream&) = delete;

    // Waits until a whole block (latencyMs) waits or the timeout has passed.
    bool read(std::vector<std::int16_t>& samples, int timeoutMs) override;
    void readUpTo(std::vector<std::int16_t>& samples, std::chrono::steady_clock::time_point moment) override;
    long long lostFrames() const override { return m_gaps.lostFrames() + m_overrunFrames; }
    void pause() override;
    void resume() override;

private:
    void checkStream() const;
    std::size_t takeWaiting(std::vector<std::int16_t>& samples);

    // Tells the gap counter of frames that came in.
    void count(std::size_t samples);

    PulseLoop m_loop;
    pa_stream* m_stream = nullptr;
    GapCounter m_gaps;
    long long m_overrunFrames = 0;  // left out of reads that found more than the buffer
};
