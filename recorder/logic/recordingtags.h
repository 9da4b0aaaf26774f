#pragma once
#include "common/tdatetime.h"

#include <cstddef>
#include <string>
#include <string_view>

// What a recording file says about itself, in UTF-8; an empty field is left out of the file.
struct RecordingTags {
    std::string title;  // "<station or input> <date time>"
    std::string artist;  // the station, when one is known
    std::string album;  // the station, when one is known
    std::string date;  // the start, "YYYY-MM-DDThh:mm:ss"
    std::string inputName;  // the input recorded, as the sound server describes it
    std::string encoder;  // the encoder library; each writer fills it when left empty
};

// The tags of a recording that started at that local time from that input; the station, when
// known, gives the title, the artist and the album.
RecordingTags makeRecordingTags(const std::string& station, const std::string& inputName, const CivilTime& start);

// Text from outside (a station's name, a stream title) as a tag holds it: control characters go
// (a line break becomes a space), spaces at the ends go, and it is cut at a character's end to at
// most this many bytes.
inline constexpr std::size_t longestTagText = 255;
std::string plainTagText(std::string_view text);
