#pragma once
#include "player/catalogue/stationtable.h"

#include <string>
#include <string_view>

// The stations' identities are kept beside the catalogue, whose record has no room for them, in a
// text file of their own: "<catalogue>.ids", a line "last <id>" and then one line per station in
// catalogue order, "<id><tab><name>". The name lets the identities find their stations again when
// the catalogue was changed without them (by an older version, by hand, or a save of one file
// that did not reach the other).

// Far above what a lifetime of additions gives, and far enough below the type's limit that new
// identities after it never run out. A file with a larger one is taken as damaged.
inline constexpr StationId largestKeptStationId = 1'000'000'000;

std::string stationIdsPath(const std::string& cataloguePath);

std::string encodeStationIds(const StationTable& table);

// Gives the table's stations the identities the text keeps for them: the entry in the same place
// when it names the same station, else the first unused entry of that name; a station no entry
// names gets a new identity. Text that is damaged or not of this form gives every station a new one.
void restoreStationIds(std::string_view text, StationTable& table);
