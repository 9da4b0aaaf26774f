#include "player/catalogue/stationmenus.h"

#include "player/catalogue/stationtexts.h"

#include "common/text.h"

#include <algorithm>

namespace {
constexpr std::string_view unknownCaption = "Unknown";

std::string orUnknown(std::string text)
{
    return text.empty() ? std::string(unknownCaption) : text;
}
}

StationMenuItem& addSubItem(StationMenuItem& parent, std::string_view caption, bool playsStation, int tag)
{
    StationMenuItem item{trimmed(caption), tag, playsStation, {}};
    const std::string key = asciiUpperCase(item.caption);
    const auto place = std::ranges::find_if(parent.items, [&key](const StationMenuItem& existing) {
        return asciiUpperCase(existing.caption) >= key;
    });
    return *parent.items.insert(place, std::move(item));
}

StationMenuItem fillStationMenu(const StationTable& table, bool tv, StationMenuKey key)
{
    StationMenuItem submenu;
    for (int index = 1; index <= table.count(); ++index) {
        const StationRecord& station = table.station(index);
        if (station.isTv() != tv)
            continue;
        const TextField field = key == StationMenuKey::genre ? TextField::category : TextField::country;
        const std::string groupCaption = orUnknown(trimmed(fullText(table, index, field)));
        auto group = std::ranges::find(submenu.items, groupCaption, &StationMenuItem::caption);
        StationMenuItem& parent =
            group != submenu.items.end() ? *group : addSubItem(submenu, groupCaption, false, index);
        addSubItem(parent, orUnknown(trimmed(fullText(table, index, TextField::name))), true, index);
    }
    return submenu;
}

StationMenus createStationMenus(const StationTable& table)
{
    StationMenus menus;
    menus.radioByGenre = fillStationMenu(table, false, StationMenuKey::genre);
    menus.tvByGenre = fillStationMenu(table, true, StationMenuKey::genre);
    menus.radioByCountry = fillStationMenu(table, false, StationMenuKey::country);
    menus.tvByCountry = fillStationMenu(table, true, StationMenuKey::country);
    return menus;
}
