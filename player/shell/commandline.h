#pragma once
#include <optional>
#include <string>
#include <vector>

// What the player's command line asks for: ["RECORD" [minutes] | "WAKE"] station name.
struct PlayerCommandLine {
    // The first argument was RECORD: a timed recording of the station.
    bool recordMode = false;
    // The recording's length, 1 to 1440; a RECORD without minutes records an hour.
    int minutes = 0;
    // The station to play; empty when none was named.
    std::string station;
    // Set when the command line cannot be acted on (minutes a recording cannot have, WAKE without a
    // station): why it is refused.
    std::optional<std::string> problem;
    // The first argument was WAKE: the station plays, its volume raised from silence.
    bool wakeMode = false;

    bool operator==(const PlayerCommandLine&) const = default;
};

// A RECORD without minutes records this long.
inline constexpr int defaultRecordingMinutes = 60;

// Reads the arguments that follow the program's name. Every argument that is not the RECORD or
// WAKE word or RECORD's minutes is a word of the station name.
PlayerCommandLine readPlayerCommandLine(const std::vector<std::string>& arguments);
