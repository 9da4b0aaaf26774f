#pragma once
#include "player/catalogue/stationtable.h"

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

// All four, filled in the order radio by genre, TV by genre, radio by country, TV by country.
StationMenus createStationMenus(const StationTable& table);
