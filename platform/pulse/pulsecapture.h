#pragma once
#include "recorder/logic/captureport.h"

// The capture port on the sound server: record streams and the list of sources.
class PulseCapture final : public ICapturePort {
public:
    std::unique_ptr<ICaptureStream> openStream(const std::string& source) override;
    std::vector<TCaptureSource> listSources() override;
};
