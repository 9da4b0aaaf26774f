/*
 * Composes the message texts of the recorder's window from plain values. Fixed English sentences
 * get their arguments spliced in, errorline reorders a failure text, and the two lost-seconds
 * texts share one helper that turns frames into seconds. Nothing here keeps state, so a result
 * depends on the arguments alone.
 */
#include "recorder/logic/statustexts.h"

#include "recorder/logic/recorderports.h"

std::string errorline(const std::string& failure)
{
    // The last separator counts, so earlier ones stay with what failed: "a.mp3: write: disk full"
    // becomes "disk full - a.mp3: write".
    const std::size_t colon = failure.rfind(": ");
    // Without text on both sides of the separator there is nothing to swap, and the failure goes
    // out unchanged.
    if (colon == std::string::npos || colon == 0 || colon + 2 >= failure.size())
        return failure;
    return failure.substr(colon + 2) + " - " + failure.substr(0, colon);
}

std::string lostsoundtext(long long count)
{
    return "Lost: " + std::to_string(count);
}

std::string lostsoundhint(long long count)
{
    return "Sound was lost " + std::to_string(count) + (count == 1 ? " time" : " times") +
        ": the recording could not keep up with the input";
}

std::string folderfallbacktext(const std::string& folder, const std::string& fallback, const std::string& reason)
{
    return "The folder \"" + folder + "\" cannot be written, saving in \"" + fallback + "\" instead: " + reason;
}

std::string folderUnwritableText(const std::string& folder, const std::string& reason)
{
    return "The folder \"" + folder + "\" cannot be written: " + reason;
}

std::string recordingRunsText()
{
    return "A recording is already running; it goes on.";
}

std::string lastRecordingBusyText()
{
    return "The last recording is still being completed.";
}

std::string missingInputText(const std::string& description)
{
    return "The input \"" + description + "\" is not available; nothing was recorded.";
}

std::string recordDefaultQuestion(const std::string& description)
{
    return "The input \"" + description + "\" is not available (unplugged or renamed).\n\n" +
        "Record the default input instead?";
}

namespace {
std::string seconds(long long frames)
{
    // Tenths of a second, rounded: 48000 frames to the second.
    const long long tenths = (frames * 10 + framespersecond / 2) / framespersecond;
    // 2400 frames make exactly one tenth after rounding, "0.1 s"; 2399 give "0.0 s". Splitting
    // into quotient and remainder needs a count of zero or more.
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " s";
}
}  // namespace

std::string lostSecondsText(long long frames)
{
    return "Lost: " + seconds(frames);
}

std::string lostSecondsHint(long long frames)
{
    return "The sound server dropped " + seconds(frames) + " of the input during this recording.";
}
