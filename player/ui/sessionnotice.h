#pragma once
#include "player/playback/statusdisplay.h"

#include <string_view>

// Says in the status line that the recorder cannot be docked when the window runs on a platform
// whose windows other programs cannot find or move (a Wayland client); says nothing otherwise.
// Called once, when the window first shows.
void tellSessionLimits(IStatusDisplay& status, std::string_view platformName);
