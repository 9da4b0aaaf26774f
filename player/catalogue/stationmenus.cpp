#include "player/catalogue/stationmenus.h"

#include "common/text.h"

#include <algorithm>

namespace {
constexpr std::string_view unknowncaption = "Unknown";

std::string orunknown(std::string text)
{
    return text.empty() ? std::string(unknowncaption) : text;
}
}

TStationMenuItem& AddSubItem(TStationMenuItem& parent, std::string_view caption, bool playsstation, int tag)
{
    TStationMenuItem item{trimmed(caption), tag, playsstation, {}};
    const std::string key = asciiuppercase(item.caption);
    const auto place = std::ranges::find_if(parent.items, [&key](const TStationMenuItem& existing) {
        return asciiuppercase(existing.caption) >= key;
    });
    return *parent.items.insert(place, std::move(item));
}

TStationMenuItem fillstationmenu(const TStationTable& table, bool tv, TStationMenuKey key)
{
    TStationMenuItem submenu;
    for (int index = 1; index <= table.count(); ++index) {
        const TStationRec& station = table.station(index);
        if (station.istv() != tv)
            continue;
        const auto& field = key == TStationMenuKey::genre ? station.category : station.country;
        const std::string groupcaption = orunknown(trimmed(field.text()));
        auto group = std::ranges::find(submenu.items, groupcaption, &TStationMenuItem::caption);
        TStationMenuItem& parent =
            group != submenu.items.end() ? *group : AddSubItem(submenu, groupcaption, false, index);
        AddSubItem(parent, orunknown(trimmed(station.name.text())), true, index);
    }
    return submenu;
}

TStationMenus createstationsmenu(const TStationTable& table)
{
    TStationMenus menus;
    menus.radiobygenre = fillstationmenu(table, false, TStationMenuKey::genre);
    menus.tvbygenre = fillstationmenu(table, true, TStationMenuKey::genre);
    menus.radiobycountry = fillstationmenu(table, false, TStationMenuKey::country);
    menus.tvbycountry = fillstationmenu(table, true, TStationMenuKey::country);
    return menus;
}
