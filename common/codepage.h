#pragma once
#include <string>
#include <string_view>

// The catalogue stores text as single bytes of Windows-1252; the program works in UTF-8.

// UTF-8 to Windows-1252; a character the code page cannot hold (or a broken UTF-8 sequence)
// becomes "?".
std::string utf8ToCp1252(std::string_view utf8);

// Windows-1252 to UTF-8. The five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) map to the C1 control characters of the same number, so every byte survives a round trip.
std::string cp1252ToUtf8(std::string_view bytes);
