#pragma once
#include "player/ui/playerparts.h"

// The parts of the running program: the real settings, catalogue file, disk, HTTP client and the
// system's engines (libmpv, GStreamer's playbin and the MPRIS music player of the settings). Sound
// goes to the sound server; nullaudio discards it instead (for tests on machines without one).
TPlayerParts systemparts(bool nullaudio = false);
