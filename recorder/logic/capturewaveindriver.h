#pragma once
#include "audiokit/dewaveindriver.h"
#include "recorder/logic/mainthreadqueue.h"
#include "recorder/logic/sharedcapture.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// The audio kit's wave input, fed from the recorder's capture port through level streams: device
// -1 (WAVE_MAPPER) is the server's default source, device n its n-th source as the port lists
// them, and a device number from namedDevice one source by its name. Each open device has a
// reader thread that converts the port's 48000 Hz 16-bit stereo to the device's PCM format, fills
// the queued buffers in order and posts each filled one to the main thread. Sound that finds no
// queued buffer waits, up to two seconds, for the next one. A device whose stream fails stops
// delivering; its owner closes it and opens it again.
class CaptureWaveInDriver final : public IdeWaveInDriver {
public:
    CaptureWaveInDriver(SharedCapture& capture, IMainThreadQueue& mainThread);
    ~CaptureWaveInDriver() override;
    CaptureWaveInDriver(const CaptureWaveInDriver&) = delete;
    CaptureWaveInDriver& operator=(const CaptureWaveInDriver&) = delete;

    TMMResult open(TWaveInHandle& handle, int device, const TdeWaveFormat& format,
                   std::weak_ptr<IdeWaveInWindow> window, std::uint32_t flags) override;
    TMMResult prepareheader(TWaveInHandle handle, TWaveHdr& header) override;
    TMMResult unprepareheader(TWaveInHandle handle, TWaveHdr& header) override;
    TMMResult addbuffer(TWaveInHandle handle, TWaveHdr& header) override;
    TMMResult start(TWaveInHandle handle) override;
    TMMResult reset(TWaveInHandle handle) override;
    TMMResult close(TWaveInHandle handle) override;

    // The device number that opens the source of this name (WAVE_MAPPER for an empty name). Such a
    // device stays on its source: when the source goes, its sound stops rather than coming from
    // another source.
    int namedDevice(const std::string& source);
    static constexpr int firstNamedDevice = 0x10000;

    class Device;

private:
    Device* deviceOf(TWaveInHandle handle);
    TMMResult setPrepared(TWaveInHandle handle, TWaveHdr& header, bool prepared);

    SharedCapture& m_capture;
    IMainThreadQueue& m_mainThread;
    std::map<TWaveInHandle, std::unique_ptr<Device>> m_devices;
    TWaveInHandle m_lastHandle = 0;
    std::vector<std::string> m_namedSources;  // by device number - firstNamedDevice
};
