#pragma once
#include "player/shell/couplingports.h"
#include "player/shell/recorderlocation.h"

#include <memory>

// What the recorder coupling takes from outside: the desktop's windows, a way to start the
// recorder, and where to look for it.
struct TCouplingComponents {
    std::unique_ptr<IWindowLink> link;
    std::unique_ptr<IProgramLauncher> launcher;
    TRecorderSearch search;
};

// The system's: X11 windows when the application runs on X11 (none otherwise), detached starts,
// and the player's folder, the install's bin folder and PATH.
TCouplingComponents systemcoupling();
