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
