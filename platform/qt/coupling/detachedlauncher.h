#pragma once
#include "player/shell/couplingports.h"

// Starts programs through QProcess::startDetached: an argument list, no shell, and a process that
// is not our child (so none is left unreaped when it ends).
class DetachedLauncher final : public IProgramLauncher {
public:
    bool startDetached(const std::string& program, const std::vector<std::string>& arguments) override;
};
