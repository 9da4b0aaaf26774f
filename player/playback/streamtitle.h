#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// The title a stream sends of what it plays (ICY StreamTitle, a tag of the container), turned
// into text the window and the desktop can show. Streams send whatever bytes they like: UTF-8,
// a Windows code page, control characters, titles of any length.

// Longest title shown, in bytes of UTF-8.
inline constexpr std::size_t streamtitlelimit = 1024;

// The stream's bytes as display text: valid UTF-8 as it is, anything else read as Windows-1252;
// control characters become blanks, blanks at both ends are dropped, and the result is cut to
// streamtitlelimit bytes without splitting a character.
std::string streamtitletext(std::string_view bytes);

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or code points above
// U+10FFFF).
bool isvalidutf8(std::string_view bytes);

// A title read as "Artist - Title": the artist is empty when the title does not read so (no
// " - ", or nothing on one side of it).
struct TTitleParts {
    std::string artist;
    std::string title;
};
TTitleParts splitartist(std::string_view title);
