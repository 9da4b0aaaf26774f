#pragma once
#include <optional>
#include <string>
#include <vector>

// What the recorder's command line asks for: an ordinary start, a timed recording of some
// minutes, or the end of a running recorder.
struct RecorderCommandLine {
    // Minutes of a timed recording, 1 to 1440; -1: no timed recording.
    int recordingMinutes = -1;
    // The running recorder is to end at once, completing its file.
    bool endRequest = false;
    // Why the command line cannot be followed (nothing is recorded then), in words for the user.
    std::optional<std::string> refusal;
    // What the player plays now, when it said so: the station's name and the stream title, each
    // as plain text (empty: none).
    std::optional<std::string> station;
    std::optional<std::string> title;
};

// Reads "--station NAME" and "--title TEXT" wherever they stand, the first other parameter as
// minutes (the others are ignored), or "--end" as the only one.
RecorderCommandLine readRecorderCommandLine(const std::vector<std::string>& parameters);

// A whole decimal number of the 32-bit range, with an optional sign; nullopt otherwise.
std::optional<int> strtoint(const std::string& text);
