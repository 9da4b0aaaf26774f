#pragma once
#include "player/shell/version.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The requests the player makes of the station directory (the radio-browser API). Every one
// sends limit and hideBroken: the server's defaults are 100000 and false.

inline const std::string directoryUserAgent = "tarntvradio/" + std::string(playerVersion);
inline constexpr std::string_view directoryDnsName = "all.api.radio-browser.info";
inline constexpr int directoryPageSize = 100;

struct DirectoryQuery {
    std::string name;  // part of the name
    std::string tag;  // a whole tag, as the directory lists it
    std::string countryCode;  // ISO 3166-1 alpha-2
    std::string language;  // a whole language name
    int offset = 0;
    int limit = directoryPageSize;
    bool hideBroken = true;
};

enum class ChoiceKind { tags, countries, languages };

// The base address a DirectoryServer setting names ("host[:port]" or a base address with http://
// or https://), with no trailing "/"; nothing when the text is not one.
std::optional<std::string> directoryBase(std::string_view setting);

// Path and query of a search, most votes first.
std::string searchPath(const DirectoryQuery& query);

// Path and query of a choice list, most stations first.
std::string choicesPath(ChoiceKind kind);

// Path of the click count of a station; nothing when the id is not a station id (it goes into
// the path, so only hex digits and "-" are allowed).
std::optional<std::string> clickPath(std::string_view stationUuid);

// Letters, digits and "-._~" as they are; every other byte as %XX.
std::string percentEncoded(std::string_view text);
