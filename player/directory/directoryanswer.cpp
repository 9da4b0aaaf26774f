/*
 * Turns the JSON text of a directory answer into stations or choices. Both readers pass a lambda
 * to a shared helper, which checks the size, the syntax and the shape in that order, then hands
 * over the object entries one by one. The lambda picks fields by key through two lenient
 * accessors, so a missing or mistyped field becomes an empty text or 0 rather than an exception. A
 * failure travels as text in the answer's error; an empty error means the list was read.
 */
#include "player/directory/directoryanswer.h"

#include "common/decimal.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <functional>

namespace {
using Json = nlohmann::json;

constexpr std::string_view tooLargeMessage = "The station directory's answer is too large.";
constexpr std::string_view notJsonMessage = "The station directory did not answer with station data (not JSON).";
constexpr std::string_view wrongShapeMessage = "The station directory's answer is not a list of the kind expected.";

// A null, a number or a missing key gives an empty string; the type test comes before get, which
// would throw on a mismatch.
std::string textOf(const Json& object, const char* key)
{
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// The directory writes most numbers as numbers, but older entries carry some as strings.
std::int64_t numberOf(const Json& object, const char* key)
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
        return parseWholeNumber<std::int64_t>(found->get<std::string>()).value_or(0);
    // Null, arrays, objects and fractional numbers such as 128.5 end here.
    return 0;
}

// The answer as a JSON list, or the error text.
std::string readList(std::string_view text, Json& list)
{
    // Checked before parsing, so an oversized answer costs no parse.
    if (text.size() > maxDirectoryAnswerBytes)
        return std::string(tooLargeMessage);
    // The last argument turns exceptions off, so broken text comes back as a discarded value,
    // tested next.
    list = Json::parse(text.begin(), text.end(), nullptr, false);
    if (list.is_discarded())
        return std::string(notJsonMessage);
    if (!list.is_array())
        return std::string(wrongShapeMessage);
    return {};
}

// [] is not such a list: a search may match nothing, and that is a valid answer. [1, 2] is one,
// while [1, {}] passes and only its object is read.
bool noObjects(const Json& list)
{
    return !list.empty() && std::none_of(list.begin(), list.end(), [](const Json& entry) { return entry.is_object(); });
}

// Each object of the answer's list to the reader; the error text when the answer is no such list.
std::string readObjects(std::string_view text, const std::function<void(const Json&)>& read)
{
    Json list;
    if (std::string error = readList(text, list); !error.empty())
        return error;
    if (noObjects(list))
        return std::string(wrongShapeMessage);
    for (const Json& entry : list)
        if (entry.is_object())
            read(entry);
    return {};
}
}

StationsAnswer readStations(std::string_view text)
{
    StationsAnswer answer;
    answer.error = readObjects(text, [&answer](const Json& entry) {
        DirectoryStation station;
        station.stationUuid = textOf(entry, "stationuuid");
        station.name = textOf(entry, "name");
        station.url = textOf(entry, "url");
        station.urlResolved = textOf(entry, "url_resolved");
        station.homepage = textOf(entry, "homepage");
        station.favicon = textOf(entry, "favicon");
        station.tags = textOf(entry, "tags");
        station.country = textOf(entry, "country");
        station.countryCode = textOf(entry, "countrycode");
        station.language = textOf(entry, "language");
        station.codec = textOf(entry, "codec");
        station.bitrate = numberOf(entry, "bitrate");
        station.hls = numberOf(entry, "hls") != 0;
        // Without this key a station counts as working; numberOf alone would give 0 and mark it as
        // failed.
        station.lastCheckOk = entry.contains("lastcheckok") ? numberOf(entry, "lastcheckok") != 0 : true;
        station.votes = numberOf(entry, "votes");
        station.lastChangeTime = textOf(entry, "lastchangetime_iso8601");
        answer.stations.push_back(std::move(station));
    });
    if (!answer.error.empty())
        answer.stations.clear();
    return answer;
}

ChoicesAnswer readChoices(std::string_view text)
{
    ChoicesAnswer answer;
    answer.error = readObjects(text, [&answer](const Json& entry) {
        DirectoryChoice choice{textOf(entry, "name"), textOf(entry, "iso_3166_1"), numberOf(entry, "stationcount")};
        if (!choice.name.empty())
            answer.choices.push_back(std::move(choice));
    });
    return answer;
}
