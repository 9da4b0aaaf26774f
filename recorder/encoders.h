#pragma once
#include "recorder/logic/outputformats.h"
#include "recorder/logic/recorderports.h"

#include <functional>
#include <memory>
#include <string>

class RecorderWindow;
struct CaptureParts;

// The encoder of one format, capturing through the capture port; its overruns, frame counts and
// failures are handed to the window on its own thread.
std::unique_ptr<IEncoder> makeEncoder(CaptureParts& capture, const OutputFormat& format,
                                      std::function<std::string()> source, RecorderWindow& window);
