#pragma once
#include "player/catalogue/cataloguefiles.h"
#include "player/catalogue/stationtable.h"

#include <string>
#include <string_view>

inline constexpr std::size_t oldStationRecordSize = 611;
inline constexpr std::string_view catalogueHeaderText = ":2.14";

// The format version in a header text (":2.14" gives 2.14); 0 when it is not ":" and a number.
double catalogueVersion(std::string_view headerText);

// True when the header's version is below the threshold, compared as exact decimals; a header
// whose version is not a number counts as version 0.
bool versionBelow(std::string_view headerText, std::string_view threshold);

// The header text of a record: its first field's stored bytes.
std::string headerTextOf(std::string_view record);

// The catalogue header record as written.
std::string catalogueHeader();

// What a read of catalogue bytes came to.
struct CatalogueReading {
    // The file could not be read whole: its header, or a piece of it, is not what was written.
    bool damaged = false;
    // The stations taken from a damaged file.
    int recovered = 0;
};

// True when the record is a station as this program writes it: every length within its field,
// every Boolean 0 or 1, a name, and no control characters in the name or the address.
bool intactRecord(std::string_view record);

// Fills the table from the catalogue at cataloguePath, or, when that file has no version header,
// from the version-less catalogue in the program folder. A file with a damaged header gives the
// intact records it holds; a file cut inside a record gives the records before the cut, and is
// damaged. Failures leave what was read so far.
CatalogueReading loadCatalogue(StationTable& table, ICatalogueFiles& files, const std::string& cataloguePath,
                               const std::string& programFolder);

// Reads the version-less (611-byte record) catalogue of the program folder.
void loadOldCatalogue(StationTable& table, ICatalogueFiles& files, const std::string& programFolder);

// Writes the table to cataloguePath, header first. An empty table is written (the header alone,
// which reads back as no stations) only when writeEmpty; otherwise the file stays as it is.
WriteOutcome saveCatalogue(const StationTable& table, ICatalogueFiles& files, const std::string& cataloguePath,
                           bool writeEmpty = false);

// The number of station records a catalogue file of that size holds (an incomplete last piece
// not counted).
std::uintmax_t recordsInFile(std::uintmax_t fileSize);

// The whole file saveCatalogue writes for the table.
std::string encodeCatalogue(const StationTable& table);

// Reads catalogue bytes (header record first) into the table as loadCatalogue does for a file with a
// version header; bytes without one give their intact records. Records past the table's room are dropped.
CatalogueReading decodeCatalogue(std::string_view bytes, StationTable& table);
