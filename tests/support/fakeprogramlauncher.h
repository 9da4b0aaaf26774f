/*
 * Records each requested program start with its arguments and starts no process, returning
 * whatever result the test has set.
 */
#pragma once
#include "player/shell/couplingports.h"

#include <string>
#include <vector>

// Records each start; starts succeed unless told otherwise.
class TFakeProgramLauncher final : public IProgramLauncher {
public:
    struct TStart {
        std::string program;
        std::vector<std::string> arguments;
    };

    bool startDetached(const std::string& program, const std::vector<std::string>& arguments) override
    {
        // A start that is to fail is recorded too, so the list holds attempts.
        starts.push_back({program, arguments});
        return succeeds;
    }

    std::vector<TStart> starts;
    bool succeeds = true;
};
