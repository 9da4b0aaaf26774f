/*
 * Turns run outcomes into the text passed between two copies and back, and checks the minutes
 * typed for a recording. Decoding falls back to a failure carrying the whole text whenever the
 * code before the tab does not hold up. For minutes, looksLikeMinutes settles the form and
 * readRecordingMinutes then the range.
 */
#include "common/runoutcome.h"

#include <charconv>

std::string encodeHandOverAnswer(const HandOverAnswer& answer)
{
    if (answer.outcome == RunOutcome::done)
        return {};
    return std::to_string(exitCodeOf(answer.outcome)) + '\t' + answer.message;
}

HandOverAnswer decodeHandOverAnswer(std::string_view text)
{
    if (text.empty())
        return {};
    const std::size_t tab = text.find('\t');
    int code = 0;
    if (tab != std::string_view::npos && tab > 0) {
        const auto [end, error] = std::from_chars(text.data(), text.data() + tab, code);
        // The code must fill everything before the first tab and name a known failure; "5\tBusy"
        // gives recorderBusy with "Busy". 0 is refused, since done travels as the empty text.
        if (error == std::errc() && end == text.data() + tab && code > 0 &&
            code <= exitCodeOf(RunOutcome::inputMissing))
            return {static_cast<RunOutcome>(code), std::string(text.substr(tab + 1))};
    }
    return {RunOutcome::failed, std::string(text)};
}

bool looksLikeMinutes(std::string_view text)
{
    if (!text.empty() && (text.front() == '+' || text.front() == '-'))
        text.remove_prefix(1);
    if (text.empty())
        return false;
    for (const char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

std::optional<int> readRecordingMinutes(std::string_view text)
{
    // The form check also rules out an empty text, so front() is valid here.
    if (!looksLikeMinutes(text) || text.front() == '-')
        return std::nullopt;
    if (text.front() == '+')
        text.remove_prefix(1);
    // Leading zeros are fine; more digits than any value in range are not.
    while (text.size() > 1 && text.front() == '0')
        text.remove_prefix(1);
    // At most four digits remain, so the conversion below cannot overflow: "+0090" has become
    // "90".
    if (text.size() > 4)
        return std::nullopt;
    int minutes = 0;
    std::from_chars(text.data(), text.data() + text.size(), minutes);
    if (minutes < fewestRecordingMinutes || minutes > mostRecordingMinutes)
        return std::nullopt;
    return minutes;
}

std::string badMinutesMessage(std::string_view text)
{
    return "Minutes must be a whole number from " + std::to_string(fewestRecordingMinutes) + " to " +
        std::to_string(mostRecordingMinutes) + ", not \"" + std::string(text) + "\".";
}
