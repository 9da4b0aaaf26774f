#pragma once
#include "player/catalogue/stationediting.h"
#include "player/directory/directorystation.h"

#include <optional>
#include <string>
#include <string_view>

// A directory station as a catalogue station, or why it cannot be one.
struct MappedStation {
    StationFields fields;
    std::string refusal;  // set when the station cannot be stored
};

// name; url_resolved, else url, as the stream; homepage (left empty when it does not fit); the
// first language; the country (its code when the name is missing); the first tag as the
// category; the bitrate as the speed ("128k", empty when unknown); radio; the directory's last
// change as the revision time. The description is the user's. A station without a name, with an
// address that is no stream or does not fit, is refused: it is never cut.
MappedStation mapDirectoryStation(const DirectoryStation& station);

// The address a directory station plays from.
std::string directoryStreamUrl(const DirectoryStation& station);

// "2024-01-05T12:34:56Z" (seconds and the zone optional, fractions ignored) as days since 1899-12-30
// (common/tdatetime.h).
std::optional<double> iso8601DateTime(std::string_view text);
