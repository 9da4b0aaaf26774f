#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audiokit/dewaveindriver.h"

class QObject;
struct pa_threaded_mainloop;
struct pa_context;

// Wave input over PulseAudio: device -1 is the server's default source, device n its n-th source,
// and a device number from namedevice one source by its name, wherever it is in the list.
// A reader thread (the libpulse main loop's) fills the queued buffers in order and posts each
// filled one to the event loop of the thread that created the driver. Sound that finds no queued
// buffer waits in the stream, up to two seconds, for the next one.
class TPulseWaveInDriver final : public IdeWaveInDriver {
public:
    TPulseWaveInDriver();
    ~TPulseWaveInDriver() override;
    TPulseWaveInDriver(const TPulseWaveInDriver&) = delete;
    TPulseWaveInDriver& operator=(const TPulseWaveInDriver&) = delete;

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
    int namedevice(const std::string& sourcename);
    static constexpr int firstnameddevice = 0x10000;

    class TCapture;

private:
    struct TMainloopFree {
        void operator()(pa_threaded_mainloop* mainloop) const;
    };
    struct TContextFree {
        void operator()(pa_context* context) const;
    };
    struct TQObjectFree {
        void operator()(QObject* object) const;
    };

    bool connected();
    TCapture* captureof(TWaveInHandle handle);

    std::unique_ptr<QObject, TQObjectFree> FPoster;  // completions are posted to its thread
    std::unique_ptr<pa_threaded_mainloop, TMainloopFree> FMainloop;
    std::unique_ptr<pa_context, TContextFree> FContext;
    std::map<TWaveInHandle, std::unique_ptr<TCapture>> FCaptures;
    TWaveInHandle FLastHandle = 0;
    std::vector<std::string> FNamedSources;  // by device number - firstnameddevice
};

// Installs one driver for the program (created on the first call, on the calling thread).
void installpulsewavein();

// The device number of the program's driver for a source name (see namedevice).
int pulsewaveindevice(const std::string& sourcename);
