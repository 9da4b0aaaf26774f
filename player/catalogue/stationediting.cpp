/*
 * Moves station data between the table and the plain set of fields that a dialog or an import
 * works with, and tests names before a save. Adding and editing both go through one storing step,
 * so texts, flags, revision time and logo are written alike. Neither of them tests the name: a
 * caller that wants unique names has to run the name check first. Station indexes count from 1,
 * which leaves 0 free to mean that no station is being edited.
 */
#include "player/catalogue/stationediting.h"

#include "common/text.h"
#include "player/catalogue/stationtexts.h"
#include "player/catalogue/streamaddress.h"

#include <algorithm>

namespace {
// The index must already exist in the table, so addStation appends before it calls this.
void storeFields(StationTable& table, int index, const StationFields& fields, double now)
{
    const std::pair<TextField, const std::string&> texts[] = {
        {TextField::name, fields.name},       {TextField::streamUrl, fields.streamUrl},
        {TextField::homeUrl, fields.homeUrl}, {TextField::language, fields.language},
        {TextField::country, fields.country}, {TextField::category, fields.category},
        {TextField::speed, fields.speed},     {TextField::description, fields.description},
    };
    for (const auto& [field, text] : texts)
        storeText(table, index, field, text);
    StationRecord& station = table.station(index);
    station.setTv(fields.tv);
    station.setFavorite(fields.favorite);
    station.setMp3Pro(fields.mp3Pro);
    station.setModified(fields.modified.value_or(now));
    // The logo is filed under the station's id, not its index. An address that fails the test
    // leaves the stored logo alone, so an edit with an empty logo does not clear it.
    if (isLogoAddress(fields.logo))
        table.setLogo(table.idOf(index), fields.logo);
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
    // A station that keeps its own name is never refused, even where another of that name came
    // in beside it (an import or a directory addition let in all the same).
    if (editedIndex != addingStation && trimmed(asciiUpperCase(fullText(table, editedIndex, TextField::name))) == key)
        return NameCheck::ok;
    // With addingStation (0) no index is left out, since the loop starts at 1, and every station
    // is compared.
    for (int index = 1; index <= table.count(); ++index)
        if (index != editedIndex && trimmed(asciiUpperCase(fullText(table, index, TextField::name))) == key)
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

StationFields fieldsOf(const StationTable& table, int index)
{
    // The record supplies the flags; the loop then replaces each text with its full form. The
    // field modified stays unset, so saving these fields back stamps the station with the current
    // time.
    StationFields fields = fieldsOf(table.station(index));
    for (const auto& [field, text] : {std::pair<TextField, std::string*>{TextField::name, &fields.name},
                                      {TextField::streamUrl, &fields.streamUrl},
                                      {TextField::homeUrl, &fields.homeUrl},
                                      {TextField::language, &fields.language},
                                      {TextField::country, &fields.country},
                                      {TextField::category, &fields.category},
                                      {TextField::speed, &fields.speed},
                                      {TextField::description, &fields.description}})
        *text = fullText(table, index, field);
    fields.logo = stationLogo(table, index);
    return fields;
}

StationFields fieldsOf(const StationRecord& station)
{
    // The values are matched by position: their order has to follow the declaration of
    // StationFields, and two swapped strings would still compile.
    return {station.name.text(),
            station.streamUrl.text(),
            station.homeUrl.text(),
            station.language.text(),
            station.country.text(),
            station.category.text(),
            station.speed.text(),
            station.description.text(),
            station.isTv(),
            station.isFavorite(),
            station.isMp3Pro(),
            {},
            std::nullopt};
}

std::optional<int> addStation(StationTable& table, const StationFields& fields, double now)
{
    if (table.full())
        return std::nullopt;
    table.append();
    const int index = table.count();
    storeFields(table, index, fields, now);
    // Looks at the name as the table now holds it, so a blank one is replaced whatever the caller
    // passed.
    if (trimmed(fullText(table, index, TextField::name)).empty())
        storeText(table, index, TextField::name, "Un-named");
    return index;
}

void editStation(StationTable& table, int index, const StationFields& fields, double now)
{
    storeFields(table, index, fields, now);
}

void deleteStation(StationTable& table, int index)
{
    table.remove(index);
}

int rowAfterDelete(int deletedRow, int rowsLeft)
{
    if (rowsLeft <= 0)
        return -1;
    // Rows count from 0 here. Deleting row 2 with 5 left keeps 2, where the next station moved up;
    // deleting the last row, 4, with 4 left gives 3.
    return rowsLeft > deletedRow ? deletedRow : rowsLeft - 1;
}
