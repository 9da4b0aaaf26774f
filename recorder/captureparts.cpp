/*
 * Builds the recorder's capture chain and installs its wave input in the audio kit. PulseCapture
 * lies under SharedCapture, and the wave input driver works over that and the main thread queue,
 * so each part is made before the one that refers to it.
 */
#include "recorder/captureparts.h"

#include "audiokit/dedrivers.h"
#include "audiokit/widgets/deformatchooserdialog.h"
#include "platform/pcmconvert/pcmconversiondriver.h"
#include "platform/pulse/pulsecapture.h"
#include "platform/qt/qtmainthreadqueue.h"
#include "recorder/logic/capturewaveindriver.h"
#include "recorder/logic/sharedcapture.h"

CaptureParts::CaptureParts() = default;

CaptureParts::~CaptureParts()
{
    // The kit sees no wave input once it is gone; its devices close with it.
    installwaveindriver(nullptr);
    // The driver goes first, as it was built over capture and mainThread.
    waveIn.reset();
}

int CaptureParts::levelDevice(const std::string& source)
{
    return waveIn->namedDevice(source);
}

std::shared_ptr<CaptureParts> makeCaptureParts()
{
    auto parts = std::make_shared<CaptureParts>();
    parts->mainThread = std::make_unique<QtMainThreadQueue>();
    parts->pulse = std::make_unique<PulseCapture>();
    parts->capture = std::make_unique<SharedCapture>(*parts->pulse);
    parts->waveIn = std::make_unique<CaptureWaveInDriver>(*parts->capture, *parts->mainThread);
    installwaveindriver(parts->waveIn.get());
    installpcmconversion();
    // Static, because the kit is given its address and the destructor of the parts does not take
    // it out.
    static TdeFormatChooserDialog chooser;
    installformatchooser(&chooser);
    return parts;
}
