#include "player/catalogue/update.h"

#include "common/text.h"
#include "player/catalogue/cataloguefile.h"

#include <unordered_map>

namespace {
// The first station of each trimmed name, kept up to date while the merge appends.
class TNameIndex {
public:
    explicit TNameIndex(const TStationTable& table)
    {
        for (int index = 1; index <= table.count(); ++index)
            add(trimmed(table.station(index).name.bytes()), index);
    }

    int find(const std::string& trimmedname) const
    {
        const auto found = Ffirst.find(trimmedname);
        return found == Ffirst.end() ? 0 : found->second;
    }

    void add(std::string trimmedname, int index) { Ffirst.try_emplace(std::move(trimmedname), index); }

private:
    std::unordered_map<std::string, int> Ffirst;
};
}

void readnewrecords(std::string_view updatebuffer, TStationTable& updatetable)
{
    updatetable.clear();
    if (updatebuffer.size() < stationrecsize)
        return;
    const bool clearrevisions = versionbelow(headertextof(updatebuffer.substr(0, stationrecsize)), "1.38");
    for (std::size_t offset = stationrecsize; offset + stationrecsize <= updatebuffer.size() && !updatetable.full();
         offset += stationrecsize) {
        TStationRec& station = updatetable.append();
        station = stationfrombytes(updatebuffer.substr(offset, stationrecsize));
        if (clearrevisions)
            station.setmodified(0.0);
    }
}

TUpdateCounts mergestations(const TStationTable& updatetable, TStationTable& table)
{
    TUpdateCounts counts;
    TNameIndex names(table);
    for (int u = 1; u <= updatetable.count(); ++u) {
        TStationRec update = updatetable.station(u);
        std::string name = trimmed(update.name.bytes());
        const int found = names.find(name);
        if (found > 0) {
            TStationRec& station = table.station(found);
            if (update.modified() > station.modified()) {
                update.favorite = station.favorite;
                station = update;
                ++counts.updated;
            }
        } else if (table.append(update)) {
            names.add(std::move(name), table.count());
            ++counts.added;
        } else {
            ++counts.notadded;
        }
    }
    return counts;
}

std::string stationcount(int count)
{
    return std::to_string(count) + (count == 1 ? " station" : " stations");
}

std::string notaddedreport(int notadded)
{
    return std::to_string(notadded) + (notadded == 1 ? " new station" : " new stations") +
        " could not be added: the station list is full (" + std::to_string(maxstations) + ")";
}

std::string updatereport(const TUpdateCounts& counts)
{
    if (counts.added == 0 && counts.updated == 0)
        return counts.notadded > 0 ? notaddedreport(counts.notadded) : "You already have the most recent update";
    std::string report = "Added " + stationcount(counts.added) + "\r\rUpdated " + stationcount(counts.updated);
    if (counts.notadded > 0)
        report += "\r\r" + notaddedreport(counts.notadded);
    return report;
}

TUpdateCounts updatethestations(std::string_view updatebuffer, TStationTable& table)
{
    TStationTable updatetable;
    readnewrecords(updatebuffer, updatetable);
    return mergestations(updatetable, table);
}
