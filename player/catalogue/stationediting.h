#pragma once
#include "player/catalogue/stationtable.h"

#include <optional>
#include <string>
#include <string_view>

inline constexpr std::string_view noNameMessage = "You must give this station a name";
inline constexpr std::string_view duplicateNameMessage = "This station name already exists in the list";
inline constexpr std::string_view tableFullMessage = "Sorry, cannot add any more.";

// What the edit dialog shows and returns, as Unicode (UTF-8) text.
struct StationFields {
    std::string name;
    std::string streamUrl;
    std::string homeUrl;
    std::string language = "English";
    std::string country;
    std::string category;
    std::string speed;
    std::string description;
    bool tv = false;
    bool favorite = false;
    bool mp3Pro = false;
    // The address of the station's logo; kept by an edit that gives none.
    std::string logo;
    // The revision time to store instead of the moment of saving (a station taken from elsewhere
    // keeps its own).
    std::optional<double> modified;
};

enum class NameCheck { ok, empty, duplicate };

// No station is being edited: the dialog adds one.
inline constexpr int addingStation = 0;

// The dialog's name tests: an empty name is refused, and so is a name another station of the
// table holds (letters a to z without regard to case, blanks around ignored). editedIndex is the
// station being edited, whose own name stays allowed even where another station holds it too, or
// addingStation.
NameCheck checkName(const StationTable& table, std::string_view name, int editedIndex);

// The message for a refused name (empty for ok).
std::string_view nameCheckMessage(NameCheck check);

StationFields fieldsOf(const StationRecord& station);
// The fields of station index with its texts in full.
StationFields fieldsOf(const StationTable& table, int index);

// Adds a station at the end, stamped with the time; its index, or nullopt when the table is full.
std::optional<int> addStation(StationTable& table, const StationFields& fields, double now);

// Writes the fields back over the station and stamps it; reserved stays as it was.
void editStation(StationTable& table, int index, const StationFields& fields, double now);

// Removes the station; later stations move down one index.
void deleteStation(StationTable& table, int index);

// The row to select after deleting row r, given the rows left; -1 when none is left.
int rowAfterDelete(int deletedRow, int rowsLeft);
