#pragma once
#include "player/catalogue/stationtable.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// One item of the station menus: a group (a genre or country) holding station items, or a
// station item that plays the station of its tag.
struct StationMenuItem {
    std::string caption;  // UTF-8, trimmed
    int tag = 0;  // the station index (never used on a group)
    bool playsStation = false;
    std::vector<StationMenuItem> items;
};

// The four submenus of "Stations", rebuilt from the table at every opening.
struct StationMenus {
    StationMenuItem radioByGenre;  // Radio > By genre
    StationMenuItem tvByGenre;  // TV > By genre
    StationMenuItem radioByCountry;  // Radio > By country
    StationMenuItem tvByCountry;  // TV > By country
};

enum class StationMenuKey { genre, country };

// Inserts an item with the trimmed caption before the first item whose caption, with a to z
// in capitals, is not smaller (byte by byte), or at the end; returns it (valid until the next
// insertion into the same parent).
StationMenuItem& addSubItem(StationMenuItem& parent, std::string_view caption, bool playsStation, int tag);

// One submenu: the stations of one kind grouped by genre or country ("Unknown" when empty).
StationMenuItem fillStationMenu(const StationTable& table, bool tv, StationMenuKey key);

// The most entries a menu holds before its items are split into sub-menus.
inline constexpr std::size_t longMenuLimit = 40;

// Items of a menu that has more than limit of them, grouped into sub-menus of consecutive items
// so that no menu holds more than limit entries: by first letter, neighbouring letters sharing a
// sub-menu captioned with the range ("A\u2013C"); a letter with more than limit items goes by its
// first two letters, and so on; items whose captions cannot tell them apart go in runs of limit
// ("Radio 1\u201340"). Groups still too many are gathered into groups of their ranges. A menu of
// limit items or fewer comes back as it was; a limit below 2 counts as 2.
std::vector<StationMenuItem> splitLongMenu(std::vector<StationMenuItem> items, std::size_t limit = longMenuLimit);

// All four, filled in the order radio by genre, TV by genre, radio by country, TV by country,
// each long menu among them split.
StationMenus createStationMenus(const StationTable& table);
