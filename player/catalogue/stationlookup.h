#pragma once
#include "player/catalogue/stationtable.h"

#include <functional>
#include <string>
#include <string_view>

// Brings a name to the form in which names are compared: case folded the Unicode way, runs of
// white space made one space, none at either end.
using NameFolding = std::function<std::string(std::string_view utf8)>;

// The first station, 1 to count, whose name matches the given one once both are folded; 0 when
// none does. Every station counts, whatever the list shows.
int findStationByName(const StationTable& stations, std::string_view name, const NameFolding& fold);
