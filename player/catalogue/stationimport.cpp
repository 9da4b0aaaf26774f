#include "player/catalogue/stationimport.h"

#include "common/codepage.h"
#include "common/text.h"
#include "player/catalogue/streamaddress.h"

std::optional<std::string> storerefusal(const TStationFields& fields)
{
    const std::string name = trimmed(fields.name);
    if (name.empty())
        return "A station without a name was not added (" + fields.streamurl + ").";
    if (trimmed(fields.streamurl).empty())
        return "\"" + name + "\" has no stream address and was not added.";
    if (utf8tocp1252(fields.streamurl).size() > decltype(TStationRec::streamurl)::capacity)
        return "The address of \"" + name + "\" is longer than " +
            std::to_string(decltype(TStationRec::streamurl)::capacity) +
            " characters, more than a station can hold; it was not added.";
    return std::nullopt;
}

TStationFields stationfromentry(const TPlaylistEntry& entry)
{
    TStationFields fields;
    fields.name = trimmed(entry.title);
    if (fields.name.empty())
        fields.name = addresshost(entry.address);
    if (fields.name.empty())
        fields.name = entry.address;
    fields.streamurl = entry.address;
    fields.language.clear();
    return fields;
}

TPlaylistEntry entryfromstation(const TStationRec& station)
{
    return {station.name.text(), trimmed(station.streamurl.text())};
}

TAddOutcome addnewstations(TStationTable& table, const std::vector<TStationFields>& stations,
                           const std::function<TDuplicateAnswer(const std::string& name)>& askduplicate, double now)
{
    TAddOutcome outcome;
    for (const TStationFields& fields : stations) {
        if (const auto refusal = storerefusal(fields)) {
            outcome.refusals.push_back(*refusal);
            continue;
        }
        if (table.full()) {
            outcome.full = true;
            break;
        }
        if (checkname(table, fields.name, false) == TNameCheck::duplicate) {
            const TDuplicateAnswer answer = askduplicate(trimmed(fields.name));
            if (answer == TDuplicateAnswer::stop) {
                outcome.stopped = true;
                break;
            }
            if (answer == TDuplicateAnswer::skip) {
                ++outcome.skipped;
                continue;
            }
        }
        const auto index = addstation(table, fields, now);
        if (!index) {
            outcome.full = true;
            break;
        }
        if (outcome.added++ == 0)
            outcome.firstadded = *index;
    }
    return outcome;
}

std::string addoutcometext(const TAddOutcome& outcome)
{
    std::string text;
    for (const std::string& refusal : outcome.refusals)
        text += refusal + "\n";
    if (outcome.full)
        text += std::string(msgtablefull) + "\n";
    if (!text.empty())
        text = std::to_string(outcome.added) + (outcome.added == 1 ? " station was" : " stations were") + " added.\n" +
            text;
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}
