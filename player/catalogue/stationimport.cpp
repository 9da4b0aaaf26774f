#include "player/catalogue/stationimport.h"

#include "common/codepage.h"
#include "common/text.h"
#include "player/catalogue/stationtexts.h"
#include "player/catalogue/streamaddress.h"

std::optional<std::string> storeRefusal(const StationFields& fields)
{
    const std::string name = trimmed(fields.name);
    if (name.empty())
        return "A station without a name was not added (" + fields.streamUrl + ").";
    if (trimmed(fields.streamUrl).empty())
        return "\"" + name + "\" has no stream address and was not added.";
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
        fields.name = addressHost(entry.address);
    if (fields.name.empty())
        fields.name = entry.address;
    fields.streamUrl = entry.address;
    fields.language.clear();
    return fields;
}

PlaylistEntry entryFromStation(const StationRecord& station)
{
    return {station.name.text(), trimmed(station.streamUrl.text())};
}

PlaylistEntry entryFromStation(const StationTable& table, int index)
{
    return {fullText(table, index, TextField::name), trimmed(fullText(table, index, TextField::streamUrl))};
}

AddOutcome addNewStations(StationTable& table, const std::vector<StationFields>& stations,
                          const std::function<DuplicateAnswer(const std::string& name)>& askDuplicate, double now)
{
    AddOutcome outcome;
    for (const StationFields& fields : stations) {
        if (const auto refusal = storeRefusal(fields)) {
            outcome.refusals.push_back(*refusal);
            continue;
        }
        if (table.full()) {
            outcome.full = true;
            break;
        }
        if (checkName(table, fields.name, false) == NameCheck::duplicate) {
            const DuplicateAnswer answer = askDuplicate(trimmed(fields.name));
            if (answer == DuplicateAnswer::stop) {
                outcome.stopped = true;
                break;
            }
            if (answer == DuplicateAnswer::skip) {
                ++outcome.skipped;
                continue;
            }
        }
        const auto index = addStation(table, fields, now);
        if (!index) {
            outcome.full = true;
            break;
        }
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
    if (outcome.full)
        text += std::string(tableFullMessage) + "\n";
    if (!text.empty())
        text = std::to_string(outcome.added) + (outcome.added == 1 ? " station was" : " stations were") + " added.\n" +
            text;
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}
