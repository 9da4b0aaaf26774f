#include "player/catalogue/stationediting.h"

#include "common/text.h"

#include <algorithm>

namespace {
void storefields(TStationRec& station, const TStationFields& fields, double now)
{
    station.name.settext(fields.name);
    station.streamurl.settext(fields.streamurl);
    station.homeurl.settext(fields.homeurl);
    station.language.settext(fields.language);
    station.country.settext(fields.country);
    station.category.settext(fields.category);
    station.speed.settext(fields.speed);
    station.description.settext(fields.description);
    station.settv(fields.tv);
    station.setfavorite(fields.favorite);
    station.setmp3pro(fields.mp3pro);
    station.setmodified(fields.modified.value_or(now));
}
}

TNameCheck checkname(const TStationTable& table, std::string_view name, int editedindex)
{
    const std::string wanted = trimmed(name);
    if (wanted.empty())
        return TNameCheck::empty;
    // The update merge and the command line find stations by name: two of one name would be
    // one too many.
    const std::string key = asciiuppercase(wanted);
    for (int index = 1; index <= table.count(); ++index)
        if (index != editedindex && trimmed(asciiuppercase(table.station(index).name.text())) == key)
            return TNameCheck::duplicate;
    return TNameCheck::ok;
}

std::string_view namecheckmessage(TNameCheck check)
{
    switch (check) {
    case TNameCheck::empty: return msgnoname;
    case TNameCheck::duplicate: return msgduplicatename;
    case TNameCheck::ok: break;
    }
    return {};
}

TStationFields fieldsof(const TStationRec& station)
{
    return {station.name.text(),    station.streamurl.text(), station.homeurl.text(), station.language.text(),
            station.country.text(), station.category.text(),  station.speed.text(),   station.description.text(),
            station.istv(),         station.isfavorite(),     station.ismp3pro(),     std::nullopt};
}

std::optional<int> addstation(TStationTable& table, const TStationFields& fields, double now)
{
    if (table.full())
        return std::nullopt;
    TStationRec& station = table.append();
    storefields(station, fields, now);
    if (trimmed(station.name.text()).empty())
        station.name.settext("Un-named");
    return table.count();
}

void editstation(TStationTable& table, int index, const TStationFields& fields, double now)
{
    storefields(table.station(index), fields, now);
}

void deletestation(TStationTable& table, int index)
{
    table.remove(index);
}

int rowafterdelete(int deletedrow, int rowsleft)
{
    if (rowsleft <= 0)
        return -1;
    return rowsleft > deletedrow ? deletedrow : rowsleft - 1;
}
