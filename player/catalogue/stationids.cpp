/*
 * Writes the stations' ids as lines of text and matches them to the stations again on loading.
 * Restoring first parses the whole text, then pairs entries with stations by place and name, then
 * pairs what is left by name alone, and hands the result to the table in one call. Throughout, id
 * 0 means that there is no id: a damaged line, or a station still without a match.
 */
#include "player/catalogue/stationids.h"

#include <charconv>
#include <deque>
#include <map>
#include <optional>
#include <vector>

namespace {

constexpr std::string_view lastPrefix = "last ";

// The station's name as it stands on its line: one line, no tabs.
std::string nameKey(const StationRecord& station)
{
    std::string name(station.name.bytes());
    // Tabs and line ends would break the line format. Saving and restoring both use this form, so
    // the names still compare equal. The cast keeps bytes from 0x80 up from counting as negative,
    // and so as control characters, where char is signed.
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 0x20)
            c = ' ';
    return name;
}

std::optional<StationId> parseId(std::string_view digits)
{
    StationId id = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    // The digits must be used up to the last one: "12x" is refused, not read as 12.
    if (error != std::errc{} || end != digits.data() + digits.size() || id > largestKeptStationId)
        return std::nullopt;
    return id;
}

struct KeptId {
    StationId id = 0;
    std::string name;
};

struct KeptIds {
    StationId lastGiven = 0;
    std::vector<KeptId> entries;
};

std::vector<std::string_view> linesOf(std::string_view text)
{
    std::vector<std::string_view> lines;
    // A line end at the very end adds no empty line, but an empty line in the middle is kept and
    // holds its place. The views point into the given text.
    while (!text.empty()) {
        const auto end = text.find('\n');
        lines.push_back(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
    return lines;
}

KeptIds parseKeptIds(std::string_view text)
{
    KeptIds kept;
    const auto lines = linesOf(text);
    if (lines.empty() || !lines.front().starts_with(lastPrefix))
        return {};
    const auto last = parseId(lines.front().substr(lastPrefix.size()));
    if (!last)
        return {};
    kept.lastGiven = *last;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const auto tab = lines[i].find('\t');
        const auto id = tab == std::string_view::npos ? std::nullopt : parseId(lines[i].substr(0, tab));
        // A damaged line keeps its place, so the lines after it still line up with their stations.
        kept.entries.push_back(id ? KeptId{*id, std::string(lines[i].substr(tab + 1))} : KeptId{});
    }
    return kept;
}

}  // namespace

std::string stationIdsPath(const std::string& cataloguePath)
{
    return cataloguePath + ".ids";
}

std::string encodeStationIds(const StationTable& table)
{
    std::string text = std::string(lastPrefix) + std::to_string(table.lastId()) + "\n";
    for (int index = 1; index <= table.count(); ++index)
        text += std::to_string(table.idOf(index)) + "\t" + nameKey(table.station(index)) + "\n";
    return text;
}

void restoreStationIds(std::string_view text, StationTable& table)
{
    KeptIds kept = parseKeptIds(text);
    const auto count = static_cast<std::size_t>(table.count());
    // One slot per station, slot 0 for station 1; what is still 0 at the end had no matching
    // entry.
    std::vector<StationId> ids(count, 0);
    std::vector<bool> used(kept.entries.size(), false);
    // Entries in their own place first, then the rest by name in their order.
    for (std::size_t slot = 0; slot < count && slot < kept.entries.size(); ++slot) {
        if (kept.entries[slot].id != 0 &&
            kept.entries[slot].name == nameKey(table.station(static_cast<int>(slot) + 1))) {
            ids[slot] = kept.entries[slot].id;
            used[slot] = true;
        }
    }
    // Example: the file lists A 1, B 2, C 3 and the table now holds B, C. No place matches, so all
    // three ids wait here by name; B takes 2, C takes 3, and 1 is given to no station. Entries of
    // one name are handed out in file order, each once.
    std::map<std::string, std::deque<StationId>> unused;
    for (std::size_t entry = 0; entry < kept.entries.size(); ++entry)
        if (!used[entry] && kept.entries[entry].id != 0)
            unused[kept.entries[entry].name].push_back(kept.entries[entry].id);
    for (std::size_t slot = 0; slot < count; ++slot) {
        if (ids[slot] != 0)
            continue;
        const auto found = unused.find(nameKey(table.station(static_cast<int>(slot) + 1)));
        if (found != unused.end() && !found->second.empty()) {
            ids[slot] = found->second.front();
            found->second.pop_front();
        }
    }
    table.restoreIds(ids, kept.lastGiven);
}
