#pragma once
#include "recorder/logic/captureport.h"
#include "recorder/logic/mainthreadqueue.h"
#include "recorder/logic/sharedcapture.h"

#include <memory>
#include <string>

class CaptureWaveInDriver;

// The sound server parts the recorder's encoders and its level display share: the one capture
// port, the queue their workers report through, and the audio kit's wave input over them,
// installed for the kit while these parts live (with the kit's conversion driver and format
// chooser, which stay).
struct CaptureParts {
    CaptureParts();
    ~CaptureParts();
    CaptureParts(const CaptureParts&) = delete;
    CaptureParts& operator=(const CaptureParts&) = delete;

    // The device number of the kit's wave input for a source name (empty: the default source).
    int levelDevice(const std::string& source);

    std::unique_ptr<IMainThreadQueue> mainThread;
    std::unique_ptr<ICapturePort> pulse;
    // What the encoders and the level display open their streams through.
    std::unique_ptr<SharedCapture> capture;
    std::unique_ptr<CaptureWaveInDriver> waveIn;
};

// Made on the main thread, once the application object exists; one at a time.
std::shared_ptr<CaptureParts> makeCaptureParts();
