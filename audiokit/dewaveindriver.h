#pragma once
#include <cstdint>
#include <memory>

#include "audiokit/deerrors.h"
#include "audiokit/dewaveformat.h"

// The wave input layer the kit records through: a device is opened by number (WAVE_MAPPER: the
// default source) for one format, given prepared buffers and started, and hands each buffer back
// filled, in the order they were added, on the thread that opened it; reset hands back the queued
// buffers, close ends the opening. Every call answers with a TMMResult.

inline constexpr int WAVE_MAPPER = -1;
inline constexpr std::uint32_t WAVE_MAPPED = 0x4;
inline constexpr std::uint32_t CALLBACK_WINDOW = 0x10000;
inline constexpr std::uint32_t WHDR_DONE = 0x1;
inline constexpr std::uint32_t WHDR_PREPARED = 0x2;
inline constexpr std::uint32_t WHDR_INQUEUE = 0x10;

// One device buffer as the device sees it. The driver keeps dwFlags.
struct TWaveHdr {
    std::uint8_t* lpData = nullptr;
    std::uint32_t dwBufferLength = 0;
    std::uint32_t dwBytesRecorded = 0;
    std::uintptr_t dwUser = 0;
    std::uint32_t dwFlags = 0;
    std::uint32_t dwLoops = 0;
    TWaveHdr* lpNext = nullptr;
    std::uintptr_t reserved = 0;
};

// An open device; never reused while the driver lives, so a completion names its own opening.
using TWaveInHandle = std::uint64_t;

// Where a device hands back its filled buffers, always on the thread that opened it.
class IdeWaveInWindow {
public:
    virtual ~IdeWaveInWindow() = default;
    virtual void WaveInData(TWaveInHandle device, TWaveHdr* header) = 0;
};

class IdeWaveInDriver {
public:
    virtual ~IdeWaveInDriver() = default;
    // device: WAVE_MAPPER or an index. Completions go to window while it lives; later ones are dropped.
    virtual TMMResult open(TWaveInHandle& handle, int device, const TdeWaveFormat& format,
                           std::weak_ptr<IdeWaveInWindow> window, std::uint32_t flags) = 0;
    virtual TMMResult prepareheader(TWaveInHandle handle, TWaveHdr& header) = 0;
    virtual TMMResult unprepareheader(TWaveInHandle handle, TWaveHdr& header) = 0;
    virtual TMMResult addbuffer(TWaveInHandle handle, TWaveHdr& header) = 0;
    virtual TMMResult start(TWaveInHandle handle) = 0;
    // Returns every queued buffer (each completion follows later).
    virtual TMMResult reset(TWaveInHandle handle) = 0;
    virtual TMMResult close(TWaveInHandle handle) = 0;
};
