#pragma once
#include <array>
#include <cstddef>
#include <optional>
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

// The headers a stream names itself in, the most common first (Icecast and SHOUTcast send
// icy-name; older servers the others).
inline constexpr std::array<const char*, 3> streamNameHeaders = {"icy-name", "ice-name", "x-audiocast-name"};

// What the head of a stream's answer says: its status and the bytes of its first name header
// (empty when it sends none).
struct StreamHead {
    int status = 0;
    std::string name;
};

// The head of an answer as sent, up to and without the blank line: a status line (SHOUTcast's
// "ICY 200 OK" or "HTTP/1.x 200 OK") and header lines, ended by CR LF or LF. Nothing when the
// status line is not one.
std::optional<StreamHead> readStreamHead(std::string_view head);
