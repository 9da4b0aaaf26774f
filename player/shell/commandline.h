#pragma once
#include <optional>
#include <string>
#include <vector>

// What the player's command line asks for: ["RECORD" [minutes]] station name.
struct PlayerCommandLine {
    // The first argument was RECORD: a timed recording of the station.
    bool recordMode = false;
    // The recording's length, 1 to 1440; a RECORD without minutes records an hour.
    int minutes = 0;
    // The station to play; empty when none was named.
    std::string station;
    // Set when minutes were given but are not a length a recording can have: why it is refused.
    std::optional<std::string> problem;

    bool operator==(const PlayerCommandLine&) const = default;
};

// A RECORD without minutes records this long.
inline constexpr int defaultRecordingMinutes = 60;

// Reads the arguments that follow the program's name. Every argument that is not the RECORD word
// or its minutes is a word of the station name.
PlayerCommandLine readPlayerCommandLine(const std::vector<std::string>& arguments);
