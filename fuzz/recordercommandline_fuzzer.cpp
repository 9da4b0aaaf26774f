// libFuzzer target for the recorder's command line, as a later copy or the player hands it over:
// any parameters give at most one of minutes from 1 to 1440, the end request or a refusal, and
// something whenever there are parameters; a station or title read is plain text of a tag's
// length at most; and the answer sent back reads as it was meant.
#include "common/runoutcome.h"
#include "recorder/logic/commandline.h"
#include "recorder/logic/recordingtags.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> parameters;
    for (std::size_t start = 0; start < bytes.size();) {
        const std::size_t end = std::min(bytes.find('\n', start), bytes.size());
        parameters.emplace_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    const RecorderCommandLine read = readRecorderCommandLine(parameters);
    const bool minutes = read.recordingMinutes != -1;
    if (minutes + read.endRequest + read.refusal.has_value() > 1)
        std::abort();
    if (parameters.empty() != !(minutes || read.endRequest || read.refusal || read.station || read.title))
        std::abort();
    // The minutes come from the first word that is neither a station or title word nor its text.
    std::optional<std::string> minutesWord;
    for (std::size_t i = 0; i < parameters.size() && !minutesWord; ++i) {
        if (parameters[i] == stationWord || parameters[i] == titleWord)
            ++i;
        else
            minutesWord = parameters[i];
    }
    if (minutes &&
        (read.recordingMinutes < fewestRecordingMinutes || read.recordingMinutes > mostRecordingMinutes ||
         !minutesWord || readRecordingMinutes(*minutesWord) != read.recordingMinutes))
        std::abort();
    for (const auto& text : {read.station, read.title}) {
        if (!text)
            continue;
        if (text->size() > longestTagText || plainTagText(*text) != *text)
            std::abort();
        if (std::any_of(text->begin(), text->end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
            std::abort();
    }

    const HandOverAnswer refused{RunOutcome::badCommandLine, read.refusal.value_or(std::string(bytes))};
    if (decodeHandOverAnswer(encodeHandOverAnswer(refused)) != refused)
        std::abort();
    return 0;
}
