/*
 * Builds the path and query strings for the directory and checks the two outside texts that shape
 * a request: the server setting and a station id. Each query starts with the limit and hidebroken
 * pair, and further parameters are appended with a leading "&". Free text such as names and tags
 * is percent-encoded, while a station id is checked against a fixed set of characters instead, and
 * a bad one yields no path at all.
 */
#include "player/directory/directoryrequests.h"

#include "common/text.h"

#include <algorithm>

namespace {
bool unreserved(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~';
}

std::string parameter(std::string_view name, std::string_view value)
{
    return "&" + std::string(name) + "=" + percentEncoded(value);
}

// Has no leading "&", so it must come directly after the "?"; (1, true) gives
// limit=1&hidebroken=true.
std::string common(int limit, bool hideBroken)
{
    return "limit=" + std::to_string(limit) + "&hidebroken=" + (hideBroken ? "true" : "false");
}
}

std::string percentEncoded(std::string_view text)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string result;
    for (char c : text) {
        if (unreserved(c)) {
            result += c;
            continue;
        }
        // Unsigned, because a negative char would shift to a negative index: "é" in UTF-8 is C3 A9
        // and becomes %C3%A9.
        const auto byte = static_cast<unsigned char>(c);
        result += '%';
        result += hex[byte >> 4];
        result += hex[byte & 0xF];
    }
    return result;
}

std::optional<std::string> directoryBase(std::string_view setting)
{
    std::string base = trimmed(setting);
    if (std::ranges::any_of(base, [](char c) { return static_cast<unsigned char>(c) <= 0x20; }))
        return std::nullopt;
    const std::string upper = asciiUpperCase(base);
    const bool withScheme = upper.starts_with("HTTP://") || upper.starts_with("HTTPS://");
    const std::size_t hostStart = withScheme ? base.find("://") + 3 : 0;
    while (base.size() > hostStart && base.back() == '/')
        base.pop_back();
    if (base.size() == hostStart || (!withScheme && base.find_first_of("/?#@") != std::string::npos))
        return std::nullopt;
    if (!withScheme && base.find("://") != std::string::npos)
        return std::nullopt;
    return withScheme ? base : "https://" + base;
}

std::string searchPath(const DirectoryQuery& query)
{
    std::string path = "/json/stations/search?" + common(query.limit, query.hideBroken);
    path += "&order=votes&reverse=true&offset=" + std::to_string(query.offset);
    if (!query.name.empty())
        path += parameter("name", query.name);
    if (!query.tag.empty())
        path += parameter("tag", query.tag) + "&tagExact=true";
    if (!query.countryCode.empty())
        path += parameter("countrycode", query.countryCode);
    if (!query.language.empty())
        path += parameter("language", query.language) + "&languageExact=true";
    return path;
}

std::string choicesPath(ChoiceKind kind)
{
    // Countries and languages are a few hundred; tags run to tens of thousands, so only the
    // most used are offered.
    switch (kind) {
    case ChoiceKind::tags: return "/json/tags?" + common(300, true) + "&order=stationcount&reverse=true";
    case ChoiceKind::countries: return "/json/countries?" + common(1000, true) + "&order=name";
    case ChoiceKind::languages: return "/json/languages?" + common(500, true) + "&order=stationcount&reverse=true";
    }
    return {};
}

std::optional<std::string> clickPath(std::string_view stationUuid)
{
    // Neither "/" nor "?" nor "%" gets through, so the id goes into the path unencoded.
    const bool valid = !stationUuid.empty() && stationUuid.size() <= 64 && std::ranges::all_of(stationUuid, [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == '-';
    });
    if (!valid)
        return std::nullopt;
    return "/json/url/" + std::string(stationUuid) + "?" + common(1, true);
}
