#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// The name a stream gives itself in its answer's headers (icy-name, sent by SHOUTcast and
// Icecast), turned into a station name. Servers send whatever bytes they are configured with:
// UTF-8, a Windows code page, control characters, defaults that name nothing.

// Longest name taken, in bytes of UTF-8.
inline constexpr std::size_t streamNameLimit = 200;

// The header's bytes as a station name: valid UTF-8 as it is, anything else read as
// Windows-1252 (Latin-1 with the printable characters the code page adds); control characters
// become blanks, runs of blanks one, blanks at both ends are dropped, and the result is cut to
// streamNameLimit bytes without splitting a character. Empty when the header names nothing: no
// letter or digit, or a server's default ("no name", "Unnamed Server", "Unspecified name", ...).
std::string streamNameText(std::string_view headerBytes);
