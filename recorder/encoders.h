#pragma once
#include "recorder/logic/recorderports.h"
#include "recorder/logic/recordersettings.h"

#include <functional>
#include <memory>
#include <string>

class TForm1;
struct CaptureParts;

// The encoder of one format, capturing through the capture port; its overruns, frame counts and
// failures are handed to the window on its own thread.
std::unique_ptr<IEncoder> makeEncoder(CaptureParts& capture, TSaveAsType format, std::function<std::string()> source,
                                      TForm1& window);
