#pragma once
#include "recorder/recorderparts.h"

#include <string>
#include <vector>

// The parts of the running program: the real settings, sound server, encoders and desktop.
TRecorderParts systemparts(std::vector<std::string> parameters);
