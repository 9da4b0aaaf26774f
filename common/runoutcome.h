#pragma once
#include <optional>
#include <string>
#include <string_view>

// How a run of either program ended, as its exit code: what a scheduler (cron, a systemd timer)
// sees. The values are documented in the README and must not change.
enum class RunOutcome : int {
    done = 0,
    failed = 1,
    badCommandLine = 2,
    stationNotFound = 3,
    noRecorder = 4,
    recorderBusy = 5,
    inputMissing = 6,
};

inline int exitCodeOf(RunOutcome outcome)
{
    return static_cast<int>(outcome);
}

// The answer a running copy gives to a later copy that handed it its command line: the outcome
// and, when it is not done, why, in words for the user.
struct HandOverAnswer {
    RunOutcome outcome = RunOutcome::done;
    std::string message;

    bool operator==(const HandOverAnswer&) const = default;
};

// The answer as it goes over the single-instance socket: empty when done, else the exit code, a
// tab and the message. An answer without a code (from an older copy) is a failure with that text.
std::string encodeHandOverAnswer(const HandOverAnswer& answer);
HandOverAnswer decodeHandOverAnswer(std::string_view text);

// The words a later copy hands over instead of a command line.
// Asks the recorder to end at once, completing its recording's file.
inline constexpr std::string_view endRequestWord = "--end";
// The player tells the recorder what it plays, each word followed by its text: the station's name
// (empty: no station), and the stream title now playing (empty: none).
inline constexpr std::string_view stationWord = "--station";
inline constexpr std::string_view titleWord = "--title";

// Recording minutes, for a scheduled recording in both programs.
inline constexpr int fewestRecordingMinutes = 1;
inline constexpr int mostRecordingMinutes = 1440;

// The minutes when the text is a whole decimal number from 1 to 1440 (leading '+' allowed);
// nullopt for anything else.
std::optional<int> readRecordingMinutes(std::string_view text);
// True when the text is a whole decimal number with an optional sign, in range or not: what the
// user meant as minutes.
bool looksLikeMinutes(std::string_view text);
// "Minutes must be a whole number from 1 to 1440, not "<text>"."
std::string badMinutesMessage(std::string_view text);
