#pragma once
#include "recorder/logic/recorderports.h"
#include "recorder/logic/recordersettings.h"

#include <functional>
#include <memory>
#include <string>

class TForm1;

// The encoder of one format, capturing through the sound server; its overruns and failures are
// handed to the window on its own thread.
std::unique_ptr<IEncoder> makeencoder(TSaveAsType format, std::function<std::string()> source, TForm1& window);
