#pragma once
#include "recorder/logic/inputdevices.h"

#include <string>
#include <vector>

// One capture source of the sound server: its internal name and the description users see.
using TPulseSource = TCaptureSource;

// The server's sources, the default source first (it plays the part of the primary capture
// device); empty when the server cannot be reached.
std::vector<TPulseSource> listpulsesources();
