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
    return "&" + std::string(name) + "=" + percentencoded(value);
}

std::string common(int limit, bool hidebroken)
{
    return "limit=" + std::to_string(limit) + "&hidebroken=" + (hidebroken ? "true" : "false");
}
}

std::string percentencoded(std::string_view text)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string result;
    for (char c : text) {
        if (unreserved(c)) {
            result += c;
            continue;
        }
        const auto byte = static_cast<unsigned char>(c);
        result += '%';
        result += hex[byte >> 4];
        result += hex[byte & 0xF];
    }
    return result;
}

std::optional<std::string> directorybase(std::string_view setting)
{
    std::string base = trimmed(setting);
    if (std::ranges::any_of(base, [](char c) { return static_cast<unsigned char>(c) <= 0x20; }))
        return std::nullopt;
    const std::string upper = asciiuppercase(base);
    const bool withscheme = upper.starts_with("HTTP://") || upper.starts_with("HTTPS://");
    const std::size_t hoststart = withscheme ? base.find("://") + 3 : 0;
    while (base.size() > hoststart && base.back() == '/')
        base.pop_back();
    if (base.size() == hoststart || (!withscheme && base.find_first_of("/?#@") != std::string::npos))
        return std::nullopt;
    if (!withscheme && base.find("://") != std::string::npos)
        return std::nullopt;
    return withscheme ? base : "https://" + base;
}

std::string searchpath(const TDirectoryQuery& query)
{
    std::string path = "/json/stations/search?" + common(query.limit, query.hidebroken);
    path += "&order=votes&reverse=true&offset=" + std::to_string(query.offset);
    if (!query.name.empty())
        path += parameter("name", query.name);
    if (!query.tag.empty())
        path += parameter("tag", query.tag) + "&tagExact=true";
    if (!query.countrycode.empty())
        path += parameter("countrycode", query.countrycode);
    if (!query.language.empty())
        path += parameter("language", query.language) + "&languageExact=true";
    return path;
}

std::string choicespath(TChoiceKind kind)
{
    // Countries and languages are a few hundred; tags run to tens of thousands, so only the
    // most used are offered.
    switch (kind) {
    case TChoiceKind::tags: return "/json/tags?" + common(300, true) + "&order=stationcount&reverse=true";
    case TChoiceKind::countries: return "/json/countries?" + common(1000, true) + "&order=name";
    case TChoiceKind::languages: return "/json/languages?" + common(500, true) + "&order=stationcount&reverse=true";
    }
    return {};
}

std::optional<std::string> clickpath(std::string_view stationuuid)
{
    const bool valid = !stationuuid.empty() && stationuuid.size() <= 64 && std::ranges::all_of(stationuuid, [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == '-';
    });
    if (!valid)
        return std::nullopt;
    return "/json/url/" + std::string(stationuuid) + "?" + common(1, true);
}
