#pragma once
#include "recorder/logic/inputdevices.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The recorder's one way to the sound server's sources: every stream delivers 48000 Hz, 16-bit
// stereo, interleaved. Every operation throws std::runtime_error with a readable text when it fails.

// One open stream from one source. It may be opened on one thread and then used by another, but
// by one thread at a time.
class ICaptureStream {
public:
    static constexpr int rate = 48000;
    static constexpr int channels = 2;
    // How long one read waits at most, and the stream's block.
    static constexpr int latencyMs = 100;
    // The capture buffer; more sound waiting than this is an overrun. Some sources deliver in
    // bursts of two seconds, so it holds four.
    static constexpr std::size_t bufferFrames = rate * 4;

    virtual ~ICaptureStream() = default;
    // Waits up to the given time for sound and appends what is waiting to samples. Returns true
    // on an overrun: then only the newest buffer's worth was taken.
    virtual bool read(std::vector<std::int16_t>& samples, int timeoutMs) = 0;
    // Appends the sound captured up to the given moment that the server and the stream still
    // hold (their latency), so that a stop or a pause keeps everything heard before it.
    virtual void readUpTo(std::vector<std::int16_t>& samples, std::chrono::steady_clock::time_point moment) = 0;
    // The sound this stream has lost since it opened, in frames: what the server dropped while
    // the stream was not read (a stall) and what an overrun left out. A pause loses nothing.
    virtual long long lostFrames() const { return 0; }
    // Stops the flow from the server; what was waiting is dropped.
    virtual void pause() = 0;
    virtual void resume() = 0;
};

class ICapturePort {
public:
    virtual ~ICapturePort() = default;
    // An empty source name means the server's default source. A named source stays the stream's
    // source: when it goes, the stream fails rather than going on from another one.
    virtual std::unique_ptr<ICaptureStream> openStream(const std::string& source) = 0;
    // The server's sources, the default source first; empty when the server cannot be reached.
    virtual std::vector<TCaptureSource> listSources() = 0;
};
