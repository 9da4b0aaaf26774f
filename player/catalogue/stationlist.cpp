/*
 * Builds the rows of the station list and keeps them sorted without regard to case. fillList walks
 * the table, drops the stations the filters hide and hands the others to addSorted, which puts
 * each row and its sort key at the same position in m_rows and m_keys. Later searches by text go
 * through the keys, those by station through the index stored in the row. Row numbers start at 0,
 * station indexes at 1.
 */
#include "player/catalogue/stationlist.h"

#include "common/decimal.h"
#include "common/text.h"
#include "player/catalogue/standin.h"
#include "player/catalogue/stationtexts.h"

#include <algorithm>
#include <cassert>

namespace {
// Case folding over the code page's letters, so the list order sees "é" and "É" alike.
unsigned char foldCase(unsigned char byte)
{
    if (byte >= 'A' && byte <= 'Z')
        return static_cast<unsigned char>(byte + 32);
    // In this range the small letter lies 32 above its capital, as with É (0xC9) and é (0xE9);
    // 0xD7 is the multiplication sign and has no case.
    if (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7)
        return static_cast<unsigned char>(byte + 32);
    switch (byte) {
    case 0x8A: return 0x9A;  // Š
    case 0x8C: return 0x9C;  // Œ
    case 0x8E: return 0x9E;  // Ž
    case 0x9F: return 0xFF;  // Ÿ
    default: return byte;
    }
}

std::string sortKey(std::string_view text)
{
    std::string key = cp1252StandIn(text);
    std::ranges::transform(key, key.begin(),
                           [](char c) { return static_cast<char>(foldCase(static_cast<unsigned char>(c))); });
    return key;
}
}

std::string stationText(const StationRecord& station)
{
    return stationText(station, station.name.text());
}

std::string stationText(const StationTable& table, int index)
{
    return stationText(table.station(index), fullText(table, index, TextField::name));
}

std::string stationText(const StationRecord& station, const std::string& name)
{
    std::string text = name + "  ";
    const std::string speed = trimmed(station.speed.text());
    if (!speed.empty())
        text += "(" + speed + ")";
    if (station.isFavorite())
        text += " *";
    return text;
}

std::string hiddenStationText(const StationRecord& station, const std::string& name, const ListFilters& filters)
{
    // Tests the filters in the same order as fillList and names only the first one that hides the
    // station.
    std::string why;
    if (filters.favoritesOnly && !station.isFavorite())
        why = "\u201CFavorites only\u201D is on";
    else if (excludedByBandwidth(station, filters.bandwidth))
        why = "the bandwidth choice leaves it out";
    else if (station.isTv() == filters.showRadio)
        why = station.isTv() ? "it is a TV station" : "it is a radio station";
    if (why.empty())
        return {};
    return "\u201C" + name + "\u201D is in your stations but not shown: " + why + ".";
}

bool excludedByBandwidth(const StationRecord& station, BandwidthChoice bandwidth)
{
    if (bandwidth == BandwidthChoice::all)
        return false;
    // Drops b and k in either case and parses the rest: "128k" gives 128, which broadband keeps
    // and dialup leaves out, while 56 goes the other way. A speed that gives no number is hidden
    // by neither choice.
    std::string number;
    for (char c : trimmed(station.speed.text())) {
        const char upper = asciiUpperCase(std::string(1, c)).front();
        if (upper != 'B' && upper != 'K')
            number += c;
    }
    const auto value = parseWholeNumber<long long>(number);
    if (!value)
        return false;
    return bandwidth == BandwidthChoice::broadband ? *value <= 56 : *value > 56;
}

bool listOrderBefore(std::string_view a, std::string_view b)
{
    // std::string compares bytes as unsigned, so a key starting with é (0xE9) comes after one
    // starting with z (0x7A).
    return sortKey(a) < sortKey(b);
}

void StationList::fillList(const StationTable& table, const ListFilters& filters)
{
    // Both are emptied first because the search in addSorted needs sorted keys, and replaceText
    // may have put them out of order.
    m_rows.clear();
    m_keys.clear();
    for (int index = 1; index <= table.count(); ++index) {
        const auto& station = table.station(index);
        if (filters.favoritesOnly && !station.isFavorite())
            continue;
        if (excludedByBandwidth(station, filters.bandwidth))
            continue;
        if (station.isTv() != filters.showRadio)
            addSorted({stationText(table, index), index});
    }
}

void StationList::addSorted(ListRow row)
{
    // After the rows that sort equal, as a sorted list box places a new row.
    std::string key = sortKey(row.text);
    const auto place = std::ranges::upper_bound(m_keys, key) - m_keys.begin();
    m_keys.insert(m_keys.begin() + place, std::move(key));
    m_rows.insert(m_rows.begin() + place, std::move(row));
}

int StationList::stationIndexOf(int row) const
{
    assert(row >= 0 && row < rowCount());
    return m_rows[static_cast<std::size_t>(row)].stationIndex;
}

void StationList::replaceText(int row, std::string text)
{
    assert(row >= 0 && row < rowCount());
    // The key must be made before text is moved from.
    m_keys[static_cast<std::size_t>(row)] = sortKey(text);
    m_rows[static_cast<std::size_t>(row)].text = std::move(text);
}

int StationList::rowOfStation(int stationIndex) const
{
    const auto found = std::ranges::find(m_rows, stationIndex, &ListRow::stationIndex);
    return found == m_rows.end() ? -1 : static_cast<int>(found - m_rows.begin());
}

int StationList::findRow(std::string_view text) const
{
    const auto key = sortKey(text);
    // A linear search, since replaceText can leave the keys unsorted.
    const auto found = std::ranges::find(m_keys, key);
    return found == m_keys.end() ? -1 : static_cast<int>(found - m_keys.begin());
}
