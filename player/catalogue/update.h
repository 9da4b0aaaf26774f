#pragma once
#include "player/catalogue/stationtable.h"

#include <string>
#include <string_view>

// What an update changed.
struct UpdateCounts {
    int added = 0;
    int updated = 0;
    int notAdded = 0;  // new stations left out because the station table was full
    // The publisher's file was not whole (it ends inside a station): nothing was changed.
    bool refused = false;
};

// Fills the update table from a downloaded catalogue (header record first). Revision times are
// cleared when the header's version is below 1.38; nothing else is migrated. A piece shorter
// than a record at the end, and records past the table's room, are dropped.
void readNewRecords(std::string_view updateBuffer, StationTable& updateTable);

// Merges the update table into the station table: a station whose trimmed name (case included)
// is not there yet is appended while there is room, and counted as not added when there is none;
// one with a newer revision replaces the user's copy but keeps its favourite mark; older or equal
// ones change nothing.
UpdateCounts mergeStations(const StationTable& updateTable, StationTable& table);

// "1 station", "0 stations", "2 stations".
std::string stationCountText(int count);

// "5 new stations could not be added: the station list is full (500)".
std::string notAddedReport(int notAdded);

// The message box text after a merge; new stations that found no room are always told, and a
// refused file says so.
std::string updateReport(const UpdateCounts& counts);

// readNewRecords, then the merge, for every station of the file however many there are, so that
// each new station that finds no room is counted. A file that ends inside a station is refused
// whole: nothing changes. The caller redraws the list when anything changed (added or updated
// above 0), empties the status label and shows updateReport.
UpdateCounts updateStations(std::string_view updateBuffer, StationTable& table);
