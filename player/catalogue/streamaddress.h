#pragma once
#include <string>
#include <string_view>

// The address schemes that may become a station from outside data (a playlist file, the station
// directory): web streams and the streaming protocols the engines play. Anything else (file:,
// javascript:, data:, ...) is never stored from such a source.
bool isStreamAddress(std::string_view address);

// The host of an address with a scheme ("http://user@host:8000/x" gives "host"); empty when it
// has none.
std::string addressHost(std::string_view address);

// An address the player may fetch a station's logo from: http or https with a host, no blanks or
// control characters, at most 2048 bytes.
bool isLogoAddress(std::string_view address);

// A readable name for a station that has none, from its address: the host and the last part of
// the path that says something, decoded and without its file extension ("http://127.0.0.1:8000/
// smooth_jazz.mp3" gives "127.0.0.1 smooth jazz"); the host alone when the path says nothing
// ("/", "/stream", "/;"). Empty when the address has no host.
std::string nameFromAddress(std::string_view address);
