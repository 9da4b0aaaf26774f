/*
 * Turns the program's parameters into a RecorderCommandLine in one pass over the words, and
 * converts decimal text to an int. The end request is settled first, from the first word alone.
 * Otherwise each tag word takes the word after it, and the first word left over is tried as
 * minutes. What cannot be followed is put into the refusal as text rather than thrown.
 */
#include "recorder/logic/commandline.h"

#include "common/runoutcome.h"
#include "recorder/logic/recordingtags.h"

#include <charconv>
#include <cstdint>

std::optional<int> strtoint(const std::string& text)
{
    std::string_view digits(text);
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    // from_chars reads a minus sign itself, so a second sign is turned away here; otherwise "--5"
    // would come out as 5.
    if (digits.empty() || digits.front() == '+' || digits.front() == '-')
        return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc{} || end != digits.data() + digits.size())
        return std::nullopt;
    if (negative)
        value = -value;
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<int>(value);
}

RecorderCommandLine readRecorderCommandLine(const std::vector<std::string>& parameters)
{
    RecorderCommandLine result;
    if (parameters.empty())
        return result;
    const std::string& first = parameters.front();
    if (first == endRequestWord) {
        if (parameters.size() == 1)
            result.endRequest = true;
        else
            result.refusal = std::string(endRequestWord) + " takes no other parameters.";
        return result;
    }
    bool minutesRead = false;
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const std::string& word = parameters[i];
        if (word == stationWord || word == titleWord) {
            if (i + 1 == parameters.size()) {
                // A refused command line records nothing.
                result.recordingMinutes = -1;
                result.refusal = word + " needs a text after it.";
                return result;
            }
            (word == stationWord ? result.station : result.title) = plainTagText(parameters[++i]);
            continue;
        }
        // The first plain word settles the minutes even when it is refused: a good number after it
        // does not replace it.
        if (minutesRead)
            continue;
        minutesRead = true;
        if (const auto minutes = readRecordingMinutes(word))
            result.recordingMinutes = *minutes;
        else
            result.refusal = badMinutesMessage(word);
    }
    return result;
}
