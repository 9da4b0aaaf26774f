#pragma once
#include <string>
#include <string_view>

// The Windows-1252 form of a UTF-8 text for the catalogue record: characters of the code page as
// they are, Cyrillic, Greek and the accented Latin letters outside the code page spelled in Latin
// letters ("Радио Рок" gives "Radio Rok"), and any other character as its code in braces
// ("中" gives "{4E2D}"). A broken UTF-8 sequence gives "_". Never "?" for a character it cannot hold.
std::string cp1252StandIn(std::string_view utf8);
