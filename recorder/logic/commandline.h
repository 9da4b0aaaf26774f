#pragma once
#include <optional>
#include <string>
#include <vector>

// What the recorder's command line asks for.
struct TRecorderCommandLine {
    int recminutes = -1;  // -1: no timed recording; else 0 to 65535
    std::optional<std::string> message;  // shown before the window when the minutes are unreadable
};

// Reads the first parameter (the others are ignored) as minutes, held as an unsigned 16-bit count.
TRecorderCommandLine readrecordercommandline(const std::vector<std::string>& parameters);

// A whole decimal number of the 32-bit range, with an optional sign; nullopt otherwise.
std::optional<int> strtoint(const std::string& text);
