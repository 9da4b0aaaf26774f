#pragma once
#include "player/directory/directorystation.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Reading the directory's JSON answers. The directory is outside data: anything may come back
// (an HTML error page, broken or truncated JSON, the wrong shape), and each becomes a message.

// Far more than a page of stations or a list of choices can take.
inline constexpr std::size_t maxDirectoryAnswerBytes = 8 * 1024 * 1024;

struct StationsAnswer {
    std::vector<DirectoryStation> stations;
    std::string error;  // set when the answer cannot be read
};

struct ChoicesAnswer {
    std::vector<DirectoryChoice> choices;
    std::string error;
};

// A list of stations. Fields of the wrong type read as absent; entries that are not objects are
// left out; an answer that is not a list, or a list of nothing but such entries, is an error.
StationsAnswer readStations(std::string_view text);

// A list of tags, countries ("iso_3166_1" as the code) or languages; entries without a name are
// left out.
ChoicesAnswer readChoices(std::string_view text);
