#pragma once
#include "player/catalogue/cataloguefiles.h"
#include "player/catalogue/stationtable.h"

#include <string>
#include <string_view>

inline constexpr std::size_t oldstationrecsize = 611;
inline constexpr std::string_view catalogueheadertext = ":2.14";

// The format version in a header text (":2.14" gives 2.14); 0 when it is not ":" and a number.
double dbversion(std::string_view headertext);

// True when the header's version is below the threshold, compared as exact decimals; a header
// whose version is not a number counts as version 0.
bool versionbelow(std::string_view headertext, std::string_view threshold);

// The header text of a record: its first field's stored bytes.
std::string headertextof(std::string_view record);

// The catalogue header record as written.
std::string catalogueheader();

// Fills the table from the catalogue at cataloguepath, or, when that file has no version header,
// from the version-less catalogue in the program folder. Failures leave what was read so far.
void loaddb(TStationTable& table, ICatalogueFiles& files, const std::string& cataloguepath,
            const std::string& programfolder);

// Reads the version-less (611-byte record) catalogue of the program folder.
void loadolddb(TStationTable& table, ICatalogueFiles& files, const std::string& programfolder);

// Writes the table to cataloguepath, header first. An empty table is written (the header alone,
// which reads back as no stations) only when writeempty; otherwise the file stays as it is.
TWriteOutcome savedb(const TStationTable& table, ICatalogueFiles& files, const std::string& cataloguepath,
                     bool writeempty = false);

// The number of station records a catalogue file of that size holds (an incomplete last piece
// not counted).
std::uintmax_t recordsinfile(std::uintmax_t filesize);

// The whole file savedb writes for the table.
std::string encodecatalogue(const TStationTable& table);

// Reads catalogue bytes (header record first) into the table as loaddb does for a file with a
// version header. Records past the table's room are dropped.
void decodecatalogue(std::string_view bytes, TStationTable& table);
