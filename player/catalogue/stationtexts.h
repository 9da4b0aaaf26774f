#pragma once
#include "player/catalogue/stationtable.h"

#include <string>
#include <string_view>

// A station's texts in full. The record holds single bytes of Windows-1252 in fields of fixed
// room; a text that does not fit is stored there as a readable stand-in and kept whole beside
// the catalogue in "<catalogue>.texts", by station identity:
//   tarntvradio station texts 1
//   <id><tab><field><tab><stand-in><tab><full text>
// with the stand-in and the full text in UTF-8, "\\", "\t", "\n" and "\r" written as escapes.
// A station's logo address is a line of the field "logo" with an empty stand-in.
// An entry whose stand-in is no longer what the record holds (the catalogue was changed without
// it) is left out: the record's own text stands.

std::string stationTextsPath(const std::string& cataloguePath);

std::string_view textFieldName(TextField field);
std::size_t textFieldRoom(TextField field);
std::string_view fieldBytes(const StationRecord& station, TextField field);
void setFieldBytes(StationRecord& station, TextField field, std::string_view bytes);

// The field's text in UTF-8: the kept full text while the record holds its stand-in, else the
// record's own.
std::string fullText(const StationTable& table, int index, TextField field);

// Stores the UTF-8 text in the field of station index: the record gets it as it is where the code
// page and the room allow, else its stand-in, and the full text is kept beside it. A name's
// stand-in is made unique among the other stations' names (" 2", " 3", ... added).
void storeText(StationTable& table, int index, TextField field, std::string_view utf8);

// The address of the logo of station index, empty when it has none.
std::string stationLogo(const StationTable& table, int index);

std::string encodeStationTexts(const StationTable& table);

// Gives the table's stations (with their identities restored) the texts kept for them; lines that
// are damaged, of unknown stations or fields, or whose stand-in the record no longer holds are
// passed over.
void restoreStationTexts(std::string_view text, StationTable& table);
