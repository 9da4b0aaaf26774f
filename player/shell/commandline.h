#pragma once
#include <cstdint>
#include <string>
#include <vector>

// What the player's command line asks for.
struct TPlayerCommandLine {
    // The first argument was RECORD: start the recorder for a timed recording.
    bool recordmode = false;
    // The recording length; 0 when not given. Held modulo 65536, so -1 is 65535.
    std::uint16_t minutes = 0;
    // The station to play; empty when none was named.
    std::string station;

    bool operator==(const TPlayerCommandLine&) const = default;
};

// Reads the arguments that follow the program's name. Every argument that is not the RECORD word
// or its minutes is a word of the station name.
TPlayerCommandLine readcommandline(const std::vector<std::string>& arguments);

// A whole decimal number with an optional sign, of any length, taken modulo 65536 into minutes;
// false (minutes untouched) when the text is anything else.
bool readminutes(const std::string& text, std::uint16_t& minutes);
