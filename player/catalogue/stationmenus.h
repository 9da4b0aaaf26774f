#pragma once
#include "player/catalogue/stationtable.h"

#include <string>
#include <string_view>
#include <vector>

// One item of the station menus: a group (a genre or country) holding station items, or a
// station item that plays the station of its tag.
struct TStationMenuItem {
    std::string caption;  // UTF-8, trimmed
    int tag = 0;  // the station index (never used on a group)
    bool playsstation = false;
    std::vector<TStationMenuItem> items;
};

// The four submenus of "Stations", rebuilt from the table at every opening.
struct TStationMenus {
    TStationMenuItem radiobygenre;  // Radio > By genre
    TStationMenuItem tvbygenre;  // TV > By genre
    TStationMenuItem radiobycountry;  // Radio > By country
    TStationMenuItem tvbycountry;  // TV > By country
};

enum class TStationMenuKey { genre, country };

// Inserts an item with the trimmed caption before the first item whose caption, with a to z
// in capitals, is not smaller (byte by byte), or at the end; returns it (valid until the next
// insertion into the same parent).
TStationMenuItem& AddSubItem(TStationMenuItem& parent, std::string_view caption, bool playsstation, int tag);

// One submenu: the stations of one kind grouped by genre or country ("Unknown" when empty).
TStationMenuItem fillstationmenu(const TStationTable& table, bool tv, TStationMenuKey key);

// All four, filled in the order radio by genre, TV by genre, radio by country, TV by country.
TStationMenus createstationsmenu(const TStationTable& table);
