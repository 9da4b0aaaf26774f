// libFuzzer target for the recorder's command line, as a later copy hands it over: any
// parameters give exactly one of an ordinary start, minutes from 1 to 1440, the end request or a
// refusal; and the answer sent back reads as it was meant.
#include "common/runoutcome.h"
#include "recorder/logic/commandline.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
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
    if (parameters.empty() != !(minutes || read.endRequest || read.refusal))
        std::abort();
    if (minutes &&
        (read.recordingMinutes < fewestRecordingMinutes || read.recordingMinutes > mostRecordingMinutes ||
         readRecordingMinutes(parameters.front()) != read.recordingMinutes))
        std::abort();

    const HandOverAnswer refused{RunOutcome::badCommandLine, read.refusal.value_or(std::string(bytes))};
    if (decodeHandOverAnswer(encodeHandOverAnswer(refused)) != refused)
        std::abort();
    return 0;
}
