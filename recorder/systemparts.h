#pragma once
#include "recorder/recorderparts.h"

#include <string>
#include <vector>

// The parts of the running program: the real settings, sound server, encoders and desktop.
RecorderParts systemParts(std::vector<std::string> parameters);

// Tells the desktop, where a notification server runs, why the program could not do its work:
// the word a scheduled run leaves where the user looks. Waits at most a second for the server.
void notifyDesktop(const QString& text);
