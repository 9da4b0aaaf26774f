/*
 * Turns playlist entries into stations and back, and adds a batch of stations to the table. An
 * addition goes over the batch twice: the first pass only counts names already taken, so that the
 * user can be asked once while the table is still untouched, and the second pass adds, skips or
 * refuses. The result is gathered in an outcome, which is then put into words for the user. The
 * detail names used for writing and for reading must stay the same, or a station loses fields on
 * its way through a file.
 */
#include "player/catalogue/stationimport.h"

#include "common/codepage.h"
#include "common/decimal.h"
#include "common/text.h"
#include "player/catalogue/stationtexts.h"
#include "player/catalogue/streamaddress.h"

#include <charconv>
#include <set>

namespace {
// Blanks around the name and the case of ASCII letters do not count, as in checkName.
std::string nameKey(std::string_view name)
{
    return asciiUpperCase(trimmed(name));
}

// The pointer leads into the entry and holds only as long as the entry does; null means the file
// did not give this detail, which differs from an empty value.
const std::string* detail(const PlaylistEntry& entry, const char* name)
{
    const auto found = entry.details.find(name);
    return found == entry.details.end() ? nullptr : &found->second;
}

std::string flag(bool value)
{
    return value ? "1" : "0";
}

// Without a precision, to_chars writes the shortest digits that still identify the same double,
// and with a point whatever the locale.
std::string decimalText(double value)
{
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc{} ? std::string(buffer, end) : std::string();
}
}

std::optional<std::string> storeRefusal(const StationFields& fields)
{
    const std::string name = trimmed(fields.name);
    if (name.empty())
        return "A station without a name was not added (" + fields.streamUrl + ").";
    if (trimmed(fields.streamUrl).empty())
        return "\"" + name + "\" has no stream address and was not added.";
    // Measures the code page form, not the UTF-8 bytes: an accented letter such as é takes two
    // bytes in UTF-8 but only one in the record.
    if (utf8ToCp1252(fields.streamUrl).size() > decltype(StationRecord::streamUrl)::capacity)
        return "The address of \"" + name + "\" is longer than " +
            std::to_string(decltype(StationRecord::streamUrl)::capacity) +
            " characters, more than a station can hold; it was not added.";
    return std::nullopt;
}

StationFields stationFromEntry(const PlaylistEntry& entry)
{
    StationFields fields;
    fields.name = trimmed(entry.title);
    if (fields.name.empty())
        fields.name = nameFromAddress(entry.address);
    if (fields.name.empty())
        fields.name = entry.address;
    fields.streamUrl = entry.address;
    // A new StationFields starts with "English"; a playlist that gives no language must not be
    // taken to say so.
    fields.language.clear();
    const std::pair<const char*, std::string*> texts[] = {
        {"homepage", &fields.homeUrl}, {"description", &fields.description}, {"language", &fields.language},
        {"country", &fields.country},  {"genre", &fields.category},          {"speed", &fields.speed},
        {"logo", &fields.logo}};
    // A detail that is present but empty still overwrites the field; a missing one leaves it as it
    // is.
    for (const auto& [name, text] : texts)
        if (const std::string* value = detail(entry, name))
            *text = *value;
    const std::pair<const char*, bool*> flags[] = {{"favourite", &fields.favorite},
                                                   {"tv", &fields.tv},
                                                   {"mp3pro", &fields.mp3Pro}};
    // Only "1" sets a flag; "true" or "yes" leaves it off.
    for (const auto& [name, value] : flags)
        if (const std::string* text = detail(entry, name))
            *value = trimmed(*text) == "1";
    // When this detail is missing, modified stays unset and the station is stamped with the time
    // of the addition.
    if (const std::string* text = detail(entry, "modified"))
        fields.modified = parseDecimal(*text);
    return fields;
}

// Gives title and address only; the details stay empty.
PlaylistEntry entryFromStation(const StationRecord& station)
{
    return {station.name.text(), trimmed(station.streamUrl.text())};
}

PlaylistEntry entryFromStation(const StationTable& table, int index)
{
    const StationFields fields = fieldsOf(table, index);
    PlaylistEntry entry{fields.name, trimmed(fields.streamUrl), {}};
    // The revision time is read from the record itself, because fieldsOf leaves modified unset.
    entry.details = {{"homepage", fields.homeUrl},         {"description", fields.description},
                     {"language", fields.language},        {"country", fields.country},
                     {"genre", fields.category},           {"speed", fields.speed},
                     {"favourite", flag(fields.favorite)}, {"tv", flag(fields.tv)},
                     {"mp3pro", flag(fields.mp3Pro)},      {"modified", decimalText(table.station(index).modified())}};
    if (!fields.logo.empty())
        entry.details["logo"] = fields.logo;
    return entry;
}

std::string sameNamesQuestion(int sameNames)
{
    return sameNames == 1 ? std::string("1 station is already in your list.")
                          : std::to_string(sameNames) + " stations are already in your list.";
}

AddOutcome addNewStations(StationTable& table, const std::vector<StationFields>& stations,
                          const std::function<DuplicateAnswer(int sameNames)>& askDuplicate, double now)
{
    AddOutcome outcome;
    // Starts with the table's names and grows with the batch, so a name repeated within the batch
    // counts as taken too.
    std::set<std::string> names;
    for (int index = 1; index <= table.count(); ++index)
        names.insert(nameKey(fullText(table, index, TextField::name)));
    // Which of the stations come in under a name already there, asked about once for all.
    std::vector<bool> sameName;
    int sameNames = 0;
    for (const StationFields& fields : stations) {
        // The refusal test comes first, so a station that cannot be stored neither counts as a
        // duplicate nor claims its name. With "Radio One" in the table, a batch of "radio one",
        // "Jazz" and "JAZZ" gives true, false, true, and the question is asked with 2.
        const bool same = !storeRefusal(fields) && !names.insert(nameKey(fields.name)).second;
        sameName.push_back(same);
        sameNames += same ? 1 : 0;
    }
    // With no duplicates, or no function to ask, everything storable is added, same names
    // included.
    const DuplicateAnswer answer = sameNames > 0 && askDuplicate ? askDuplicate(sameNames) : DuplicateAnswer::add;
    if (answer == DuplicateAnswer::stop) {
        outcome.stopped = true;
        return outcome;
    }
    // sameName has one element for each station, refused ones too, so the same i fits both lists.
    for (std::size_t i = 0; i < stations.size(); ++i) {
        const StationFields& fields = stations[i];
        if (const auto refusal = storeRefusal(fields)) {
            outcome.refusals.push_back(*refusal);
            continue;
        }
        if (sameName[i] && answer == DuplicateAnswer::skip) {
            ++outcome.skipped;
            continue;
        }
        const auto index = addStation(table, fields, now);
        if (!index) {
            // Stations after this one are not looked at, so their refusals and skips are not
            // reported.
            outcome.full = true;
            break;
        }
        // The count is tested before it goes up, so only the first success sets firstAdded.
        if (outcome.added++ == 0)
            outcome.firstAdded = *index;
    }
    return outcome;
}

std::string addOutcomeText(const AddOutcome& outcome)
{
    std::string text;
    for (const std::string& refusal : outcome.refusals)
        text += refusal + "\n";
    if (outcome.skipped > 0)
        text += std::to_string(outcome.skipped) +
            (outcome.skipped == 1 ? " station already in your list was" : " stations already in your list were") +
            " skipped.\n";
    if (outcome.full)
        text += std::string(tableFullMessage) + "\n";
    // The count of added stations goes in front only when there is something else to report; a
    // plain success gives an empty text. Three added and one skipped gives "3 stations were
    // added." and, on the next line, "1 station already in your list was skipped."
    if (!text.empty())
        text = std::to_string(outcome.added) + (outcome.added == 1 ? " station was" : " stations were") + " added.\n" +
            text;
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}
