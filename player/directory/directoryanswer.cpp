#include "player/directory/directoryanswer.h"

#include "common/decimal.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <functional>

namespace {
using json = nlohmann::json;

constexpr std::string_view msgtoolarge = "The station directory's answer is too large.";
constexpr std::string_view msgnotjson = "The station directory did not answer with station data (not JSON).";
constexpr std::string_view msgwrongshape = "The station directory's answer is not a list of the kind expected.";

std::string textof(const json& object, const char* key)
{
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// The directory writes most numbers as numbers, but older entries carry some as strings.
std::int64_t numberof(const json& object, const char* key)
{
    const auto found = object.find(key);
    if (found == object.end())
        return 0;
    if (found->is_number_integer())
        return found->get<std::int64_t>();
    if (found->is_number_unsigned())
        return static_cast<std::int64_t>(std::min<std::uint64_t>(found->get<std::uint64_t>(), INT64_MAX));
    if (found->is_boolean())
        return found->get<bool>() ? 1 : 0;
    if (found->is_string())
        return parsewholenumber<std::int64_t>(found->get<std::string>()).value_or(0);
    return 0;
}

// The answer as a JSON list, or the error text.
std::string readlist(std::string_view text, json& list)
{
    if (text.size() > maxdirectoryanswerbytes)
        return std::string(msgtoolarge);
    list = json::parse(text.begin(), text.end(), nullptr, false);
    if (list.is_discarded())
        return std::string(msgnotjson);
    if (!list.is_array())
        return std::string(msgwrongshape);
    return {};
}

bool noobjects(const json& list)
{
    return !list.empty() && std::none_of(list.begin(), list.end(), [](const json& entry) { return entry.is_object(); });
}

// Each object of the answer's list to the reader; the error text when the answer is no such list.
std::string readobjects(std::string_view text, const std::function<void(const json&)>& read)
{
    json list;
    if (std::string error = readlist(text, list); !error.empty())
        return error;
    if (noobjects(list))
        return std::string(msgwrongshape);
    for (const json& entry : list)
        if (entry.is_object())
            read(entry);
    return {};
}
}

TStationsAnswer readstations(std::string_view text)
{
    TStationsAnswer answer;
    answer.error = readobjects(text, [&answer](const json& entry) {
        TDirectoryStation station;
        station.stationuuid = textof(entry, "stationuuid");
        station.name = textof(entry, "name");
        station.url = textof(entry, "url");
        station.urlresolved = textof(entry, "url_resolved");
        station.homepage = textof(entry, "homepage");
        station.tags = textof(entry, "tags");
        station.country = textof(entry, "country");
        station.countrycode = textof(entry, "countrycode");
        station.language = textof(entry, "language");
        station.codec = textof(entry, "codec");
        station.bitrate = numberof(entry, "bitrate");
        station.hls = numberof(entry, "hls") != 0;
        station.lastcheckok = entry.contains("lastcheckok") ? numberof(entry, "lastcheckok") != 0 : true;
        station.votes = numberof(entry, "votes");
        station.lastchangetime = textof(entry, "lastchangetime_iso8601");
        answer.stations.push_back(std::move(station));
    });
    if (!answer.error.empty())
        answer.stations.clear();
    return answer;
}

TChoicesAnswer readchoices(std::string_view text)
{
    TChoicesAnswer answer;
    answer.error = readobjects(text, [&answer](const json& entry) {
        TDirectoryChoice choice{textof(entry, "name"), textof(entry, "iso_3166_1"), numberof(entry, "stationcount")};
        if (!choice.name.empty())
            answer.choices.push_back(std::move(choice));
    });
    return answer;
}
