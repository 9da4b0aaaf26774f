#pragma once
#include "player/ui/playerparts.h"

// The parts of the running program: the real settings, catalogue file, disk, HTTP client and the
// system's engines (libmpv, GStreamer's playbin and the MPRIS music player of the settings). Sound
// goes to the sound server; nullaudio discards it instead (for tests on machines without one).
PlayerParts systemparts(bool nullaudio = false);

// The system's shell: X11 windows when the application runs on X11 (none otherwise), detached
// starts, the player's folder, the install's bin folder and PATH, and the desktop's handlers.
ShellParts systemshell();
