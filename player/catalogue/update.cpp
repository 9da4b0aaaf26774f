/*
 * Merges a publisher's file of fixed-size records, a header record followed by stations, into the
 * station table and words the result for the user. updateStations checks the size, cuts the file
 * into pieces and runs each through readNewRecords and mergeStations, adding up the counts that
 * updateReport turns into text. Stations are matched by trimmed name alone, and those the file
 * does not mention stay as they are.
 */
#include "player/catalogue/update.h"

#include "common/text.h"
#include "player/catalogue/cataloguefile.h"

#include <unordered_map>

namespace {
// The first station of each trimmed name, kept up to date while the merge appends.
class NameIndex {
public:
    explicit NameIndex(const StationTable& table)
    {
        for (int index = 1; index <= table.count(); ++index)
            add(trimmed(table.station(index).name.bytes()), index);
    }

    // Gives 0 for an unknown name, which is no station's index, as they count from 1.
    int find(const std::string& trimmedName) const
    {
        const auto found = m_first.find(trimmedName);
        return found == m_first.end() ? 0 : found->second;
    }

    // try_emplace keeps the first index, so of two stations with one name only the earlier is
    // updated.
    void add(std::string trimmedName, int index) { m_first.try_emplace(std::move(trimmedName), index); }

private:
    std::unordered_map<std::string, int> m_first;
};
}

void readNewRecords(std::string_view updateBuffer, StationTable& updateTable)
{
    updateTable.clear();
    if (updateBuffer.size() < stationRecordSize)
        return;
    // With its revision set to 0 such a record can still be added under a new name, but does not
    // replace a station whose revision is 0 or higher.
    const bool clearRevisions = versionBelow(headerTextOf(updateBuffer.substr(0, stationRecordSize)), "1.38");
    // Stops at a full table, and passes over a last record that is cut short.
    for (std::size_t offset = stationRecordSize;
         offset + stationRecordSize <= updateBuffer.size() && !updateTable.full(); offset += stationRecordSize) {
        StationRecord& station = updateTable.append();
        station = stationFromBytes(updateBuffer.substr(offset, stationRecordSize));
        if (clearRevisions)
            station.setModified(0.0);
    }
}

UpdateCounts mergeStations(const StationTable& updateTable, StationTable& table)
{
    UpdateCounts counts;
    NameIndex names(table);
    for (int u = 1; u <= updateTable.count(); ++u) {
        StationRecord update = updateTable.station(u);
        std::string name = trimmed(update.name.bytes());
        const int found = names.find(name);
        if (found > 0) {
            StationRecord& station = table.station(found);
            // Only a higher revision wins: 5 over 5 changes nothing, 6 over 5 replaces the record
            // but for the station's favorite mark.
            if (update.modified() > station.modified()) {
                update.favorite = station.favorite;
                station = update;
                ++counts.updated;
            }
        } else if (table.append(update)) {
            // A second record of this name later in the file then meets the station just added and
            // is not appended again.
            names.add(std::move(name), table.count());
            ++counts.added;
        } else {
            ++counts.notAdded;
        }
    }
    return counts;
}

std::string stationCountText(int count)
{
    return std::to_string(count) + (count == 1 ? " station" : " stations");
}

std::string notAddedReport(int notAdded)
{
    return std::to_string(notAdded) + (notAdded == 1 ? " new station" : " new stations") +
        " could not be added: the station list is full (" + std::to_string(maxStations) + ")";
}

std::string updateReport(const UpdateCounts& counts)
{
    if (counts.refused)
        return "The publisher's station file came incomplete (it ends inside a station); nothing was changed. "
               "Try Update Stations again later.";
    if (counts.added == 0 && counts.updated == 0)
        return counts.notAdded > 0 ? notAddedReport(counts.notAdded) : "You already have the most recent update";
    std::string report = "Added " + stationCountText(counts.added) + "\r\rUpdated " + stationCountText(counts.updated);
    if (counts.notAdded > 0)
        report += "\r\r" + notAddedReport(counts.notAdded);
    return report;
}

UpdateCounts updateStations(std::string_view updateBuffer, StationTable& table)
{
    // Checked before anything is merged, so a refused file leaves the table untouched. A header
    // alone passes and gives zero counts.
    if (updateBuffer.size() < stationRecordSize || updateBuffer.size() % stationRecordSize != 0)
        return {0, 0, 0, true};
    // The file in pieces of as many stations as a table holds, each with the file's header.
    constexpr std::size_t pieceBytes = stationRecordSize * maxStations;
    const std::string_view header = updateBuffer.substr(0, stationRecordSize);
    UpdateCounts total;
    StationTable updateTable;
    for (std::size_t offset = stationRecordSize; offset < updateBuffer.size(); offset += pieceBytes) {
        std::string piece(header);
        piece += updateBuffer.substr(offset, pieceBytes);
        readNewRecords(piece, updateTable);
        const UpdateCounts counts = mergeStations(updateTable, table);
        total.added += counts.added;
        total.updated += counts.updated;
        total.notAdded += counts.notAdded;
    }
    return total;
}
