#pragma once
#include "player/catalogue/playlistfile.h"
#include "player/catalogue/stationediting.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// New stations from outside data (a playlist file, the station directory), added as the edit
// dialog adds them: same name test, same full-table message. Nothing is ever cut to make it fit
// except what the edit dialog also cuts (texts longer than their field).

// Why the station cannot be stored: no name, or an address longer than its field holds (a cut
// address would play something else). Nothing when it can.
std::optional<std::string> storeRefusal(const StationFields& fields);

// A playlist entry as a station: its title as the name, else a name made from its address (host
// and path); the other fields from the entry's details where the file keeps them.
StationFields stationFromEntry(const PlaylistEntry& entry);

// A station as a playlist entry.
PlaylistEntry entryFromStation(const StationRecord& station);
// Station index as a playlist entry with every field, its texts in full: what the player's own
// XSPF keeps and reads back to the same station.
PlaylistEntry entryFromStation(const StationTable& table, int index);

// The one answer for all the stations of an addition whose names the list already holds: add them
// all the same, skip them (the others are added), or add nothing.
enum class DuplicateAnswer { add, skip, stop };

struct AddOutcome {
    int added = 0;
    int skipped = 0;  // same name, and the answer was to skip them
    bool full = false;  // stopped at the 500-station limit
    bool stopped = false;  // the answer to the same-name question was to add nothing
    std::vector<std::string> refusals;  // one message per station refused
    int firstAdded = 0;  // station index of the first added, 0 when none
};

// Adds the stations in order, each stamped with now (or its own time). When names the table
// already holds (or an earlier station of the same addition) come in, askDuplicate is asked once,
// with their number, before anything is added; a full table ends the adding.
AddOutcome addNewStations(StationTable& table, const std::vector<StationFields>& stations,
                          const std::function<DuplicateAnswer(int sameNames)>& askDuplicate, double now);

// The question put to askDuplicate: "N stations are already in your list".
std::string sameNamesQuestion(int sameNames);

// The text that reports an outcome to the user: what was added, and every refusal; the table's
// full message when it was full. Empty when there is nothing to say beyond the list itself.
std::string addOutcomeText(const AddOutcome& outcome);
