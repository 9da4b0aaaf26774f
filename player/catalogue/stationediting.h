#pragma once
#include "player/catalogue/stationtable.h"

#include <optional>
#include <string>
#include <string_view>

inline constexpr std::string_view msgnoname = "You must give this station a name";
inline constexpr std::string_view msgduplicatename = "This station name already exists in the list";
inline constexpr std::string_view msgtablefull = "Sorry, cannot add any more.";

// What the edit dialog shows and returns, as Unicode (UTF-8) text.
struct TStationFields {
    std::string name;
    std::string streamurl;
    std::string homeurl;
    std::string language = "English";
    std::string country;
    std::string category;
    std::string speed;
    std::string description;
    bool tv = false;
    bool favorite = false;
    bool mp3pro = false;
    // The revision time to store instead of the moment of saving (a station taken from elsewhere
    // keeps its own).
    std::optional<double> modified;
};

enum class TNameCheck { ok, empty, duplicate };

// No station is being edited: the dialog adds one.
inline constexpr int addingstation = 0;

// The dialog's name tests: an empty name is refused, and so is a name another station of the
// table holds (letters a to z without regard to case, blanks around ignored). editedindex is the
// station being edited, whose own name stays allowed, or addingstation.
TNameCheck checkname(const TStationTable& table, std::string_view name, int editedindex);

// The message for a refused name (empty for ok).
std::string_view namecheckmessage(TNameCheck check);

TStationFields fieldsof(const TStationRec& station);

// Adds a station at the end, stamped with the time; its index, or nullopt when the table is full.
std::optional<int> addstation(TStationTable& table, const TStationFields& fields, double now);

// Writes the fields back over the station and stamps it; reserved stays as it was.
void editstation(TStationTable& table, int index, const TStationFields& fields, double now);

// Removes the station; later stations move down one index.
void deletestation(TStationTable& table, int index);

// The row to select after deleting row r, given the rows left; -1 when none is left.
int rowafterdelete(int deletedrow, int rowsleft);
