/*
 * Turns the argument list into one PlayerCommandLine: the first word picks the mode, next marks
 * where the station name begins, and the remaining words are joined with single blanks. Nothing is
 * acted on here; a refusal is only recorded in problem.
 */
#include "player/shell/commandline.h"

#include "common/runoutcome.h"
#include "common/text.h"

namespace {
std::string stripSpacesAndQuotes(std::string text)
{
    const auto strip = [](char c) { return c == ' ' || c == '"'; };
    std::size_t first = 0;
    while (first < text.size() && strip(text[first]))
        ++first;
    std::size_t last = text.size();
    // Stopping at first keeps a text of nothing but blanks and quotes from running below zero; it
    // comes out empty.
    while (last > first && strip(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}
}  // namespace

PlayerCommandLine readPlayerCommandLine(const std::vector<std::string>& arguments)
{
    PlayerCommandLine line;
    std::size_t next = 0;
    if (!arguments.empty() && sameText(arguments[0], "RECORD")) {
        line.recordMode = true;
        line.minutes = defaultRecordingMinutes;
        next = 1;
        // A number right after RECORD is the length, whether or not it is one a recording can
        // have; anything else is the first word of the name.
        if (arguments.size() > 1 && looksLikeMinutes(arguments[1])) {
            // The number is consumed even when refused, so it never becomes part of the station.
            // RECORD 90 Jazz FM gives 90 minutes and the station Jazz FM.
            next = 2;
            if (const std::optional<int> minutes = readRecordingMinutes(arguments[1]))
                line.minutes = *minutes;
            else
                line.problem = badMinutesMessage(arguments[1]);
        }
    } else if (!arguments.empty() && sameText(arguments[0], "WAKE")) {
        line.wakeMode = true;
        next = 1;
    }
    std::string name;
    for (std::size_t i = next; i < arguments.size(); ++i) {
        if (i > next)
            name += ' ';
        name += arguments[i];
    }
    line.station = stripSpacesAndQuotes(trimmed(name));
    if (line.wakeMode && line.station.empty() && !line.problem)
        line.problem = "WAKE needs the name of the station to play.";
    return line;
}
