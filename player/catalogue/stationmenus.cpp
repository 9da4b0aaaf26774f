#include "player/catalogue/stationmenus.h"

#include "player/catalogue/stationtexts.h"

#include "common/text.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace {
constexpr std::string_view unknownCaption = "Unknown";

constexpr std::string_view rangeDash = "\u2013";

std::string orUnknown(std::string text)
{
    return text.empty() ? std::string(unknownCaption) : text;
}

// The bytes of the first count code points of UTF-8 text.
std::size_t prefixLength(std::string_view text, std::size_t count)
{
    std::size_t end = 0;
    for (std::size_t taken = 0; taken < count && end < text.size(); ++taken) {
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            ++end;
    }
    return end;
}

// What items are grouped by: the first count code points, a to z in capitals.
std::string prefixKey(std::string_view caption, std::size_t count)
{
    return asciiUpperCase(caption.substr(0, prefixLength(caption, count)));
}

// How a group is captioned: the first count code points as the item has them, a leading a to z
// in capitals.
std::string prefixCaption(std::string_view caption, std::size_t count)
{
    std::string text(caption.substr(0, prefixLength(caption, count)));
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

StationMenuItem groupOf(std::string caption, std::vector<StationMenuItem> items)
{
    return StationMenuItem{std::move(caption), 0, false, std::move(items)};
}

// Where a group's range starts and ends: "A" for "A" and "A\u2013C", "C" for "A\u2013C".
std::string_view rangeStart(std::string_view caption)
{
    const auto dash = caption.rfind(rangeDash);
    return dash == std::string_view::npos ? caption : caption.substr(0, dash);
}

std::string_view rangeEnd(std::string_view caption)
{
    const auto dash = caption.rfind(rangeDash);
    return dash == std::string_view::npos ? caption : caption.substr(dash + rangeDash.size());
}

// Groups too many for one menu, gathered limit at a time into groups of their ranges.
std::vector<StationMenuItem> gatherGroups(std::vector<StationMenuItem> groups, std::size_t limit)
{
    while (groups.size() > limit) {
        std::vector<StationMenuItem> gathered;
        for (std::size_t first = 0; first < groups.size(); first += limit) {
            const std::size_t last = std::min(groups.size(), first + limit);
            if (last == first + 1) {
                gathered.push_back(std::move(groups[first]));
                continue;
            }
            std::string caption = std::string(rangeStart(groups[first].caption)) + std::string(rangeDash) +
                std::string(rangeEnd(groups[last - 1].caption));
            gathered.push_back(groupOf(std::move(caption),
                                       {std::make_move_iterator(groups.begin() + first),
                                        std::make_move_iterator(groups.begin() + last)}));
        }
        groups = std::move(gathered);
    }
    return groups;
}

// Items no prefix tells apart, in runs of limit, each captioned with the first item and the
// positions it holds ("Radio 41\u201380").
std::vector<StationMenuItem> splitIntoRuns(std::vector<StationMenuItem> items, std::size_t limit)
{
    std::vector<StationMenuItem> groups;
    for (std::size_t first = 0; first < items.size(); first += limit) {
        const std::size_t last = std::min(items.size(), first + limit);
        std::string caption = items[first].caption + " " + std::to_string(first + 1);
        if (last > first + 1)
            caption += std::string(rangeDash) + std::to_string(last);
        groups.push_back(
            groupOf(std::move(caption),
                    {std::make_move_iterator(items.begin() + first), std::make_move_iterator(items.begin() + last)}));
    }
    return gatherGroups(std::move(groups), limit);
}

std::vector<StationMenuItem> splitByPrefix(std::vector<StationMenuItem> items, std::size_t limit, std::size_t depth)
{
    if (items.size() <= limit)
        return items;
    // Runs of neighbouring items that share their first depth code points.
    struct Run {
        std::size_t first;
        std::size_t end;
    };
    std::vector<Run> runs;
    for (std::size_t index = 0; index < items.size(); ++index) {
        if (!runs.empty() &&
            prefixKey(items[index].caption, depth) == prefixKey(items[runs.back().first].caption, depth))
            runs.back().end = index + 1;
        else
            runs.push_back({index, index + 1});
    }
    if (runs.size() == 1) {
        const bool longer = std::ranges::any_of(items, [depth](const StationMenuItem& item) {
            return prefixLength(item.caption, depth) < item.caption.size();
        });
        return longer ? splitByPrefix(std::move(items), limit, depth + 1) : splitIntoRuns(std::move(items), limit);
    }
    // Neighbouring runs share a group while it holds no more than limit items; a run larger than
    // that is a group of its own, split by a longer prefix.
    std::vector<StationMenuItem> groups;
    for (std::size_t run = 0; run < runs.size();) {
        std::size_t end = run + 1;
        std::size_t count = runs[run].end - runs[run].first;
        while (end < runs.size() && count + (runs[end].end - runs[end].first) <= limit) {
            count += runs[end].end - runs[end].first;
            ++end;
        }
        std::string caption = prefixCaption(items[runs[run].first].caption, depth);
        if (end - run > 1)
            caption += std::string(rangeDash) + prefixCaption(items[runs[end - 1].first].caption, depth);
        std::vector<StationMenuItem> part(std::make_move_iterator(items.begin() + runs[run].first),
                                          std::make_move_iterator(items.begin() + runs[end - 1].end));
        groups.push_back(groupOf(std::move(caption), splitByPrefix(std::move(part), limit, depth + 1)));
        run = end;
    }
    return gatherGroups(std::move(groups), limit);
}

// Splits every long menu from the innermost out.
void splitMenus(StationMenuItem& menu)
{
    for (StationMenuItem& item : menu.items)
        splitMenus(item);
    menu.items = splitLongMenu(std::move(menu.items));
}
}

std::vector<StationMenuItem> splitLongMenu(std::vector<StationMenuItem> items, std::size_t limit)
{
    return splitByPrefix(std::move(items), std::max<std::size_t>(limit, 2), 1);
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
    for (StationMenuItem* menu : {&menus.radioByGenre, &menus.tvByGenre, &menus.radioByCountry, &menus.tvByCountry})
        splitMenus(*menu);
    return menus;
}
