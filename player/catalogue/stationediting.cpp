#include "player/catalogue/stationediting.h"

#include "common/text.h"

#include <algorithm>

namespace {
void storeFields(StationRecord& station, const StationFields& fields, double now)
{
    station.name.setText(fields.name);
    station.streamUrl.setText(fields.streamUrl);
    station.homeUrl.setText(fields.homeUrl);
    station.language.setText(fields.language);
    station.country.setText(fields.country);
    station.category.setText(fields.category);
    station.speed.setText(fields.speed);
    station.description.setText(fields.description);
    station.setTv(fields.tv);
    station.setFavorite(fields.favorite);
    station.setMp3Pro(fields.mp3Pro);
    station.setModified(fields.modified.value_or(now));
}
}

NameCheck checkName(const StationTable& table, std::string_view name, int editedIndex)
{
    const std::string wanted = trimmed(name);
    if (wanted.empty())
        return NameCheck::empty;
    // The update merge and the command line find stations by name: two of one name would be
    // one too many.
    const std::string key = asciiUpperCase(wanted);
    for (int index = 1; index <= table.count(); ++index)
        if (index != editedIndex && trimmed(asciiUpperCase(table.station(index).name.text())) == key)
            return NameCheck::duplicate;
    return NameCheck::ok;
}

std::string_view nameCheckMessage(NameCheck check)
{
    switch (check) {
    case NameCheck::empty: return noNameMessage;
    case NameCheck::duplicate: return duplicateNameMessage;
    case NameCheck::ok: break;
    }
    return {};
}

StationFields fieldsOf(const StationRecord& station)
{
    return {station.name.text(),    station.streamUrl.text(), station.homeUrl.text(), station.language.text(),
            station.country.text(), station.category.text(),  station.speed.text(),   station.description.text(),
            station.isTv(),         station.isFavorite(),     station.isMp3Pro(),     std::nullopt};
}

std::optional<int> addStation(StationTable& table, const StationFields& fields, double now)
{
    if (table.full())
        return std::nullopt;
    StationRecord& station = table.append();
    storeFields(station, fields, now);
    if (trimmed(station.name.text()).empty())
        station.name.setText("Un-named");
    return table.count();
}

void editStation(StationTable& table, int index, const StationFields& fields, double now)
{
    storeFields(table.station(index), fields, now);
}

void deleteStation(StationTable& table, int index)
{
    table.remove(index);
}

int rowAfterDelete(int deletedRow, int rowsLeft)
{
    if (rowsLeft <= 0)
        return -1;
    return rowsLeft > deletedRow ? deletedRow : rowsLeft - 1;
}
