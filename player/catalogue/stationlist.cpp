#include "player/catalogue/stationlist.h"

#include "common/codepage.h"
#include "common/decimal.h"
#include "common/text.h"

#include <algorithm>
#include <cassert>

namespace {
// Case folding over the code page's letters, so the list order sees "é" and "É" alike.
unsigned char foldcase(unsigned char byte)
{
    if (byte >= 'A' && byte <= 'Z')
        return static_cast<unsigned char>(byte + 32);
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

std::string sortkey(std::string_view text)
{
    std::string key = utf8tocp1252(text);
    std::ranges::transform(key, key.begin(),
                           [](char c) { return static_cast<char>(foldcase(static_cast<unsigned char>(c))); });
    return key;
}
}

std::string stationtext(const TStationRec& station)
{
    std::string text = station.name.text() + "  ";
    const std::string speed = trimmed(station.speed.text());
    if (!speed.empty())
        text += "(" + speed + ")";
    if (station.isfavorite())
        text += " *";
    return text;
}

bool bandwidthexcluded(const TStationRec& station, TBandwidthChoice bandwidth)
{
    if (bandwidth == TBandwidthChoice::all)
        return false;
    std::string number;
    for (char c : trimmed(station.speed.text())) {
        const char upper = asciiuppercase(std::string(1, c)).front();
        if (upper != 'B' && upper != 'K')
            number += c;
    }
    const auto value = parsewholenumber<long long>(number);
    if (!value)
        return false;
    return bandwidth == TBandwidthChoice::broadband ? *value <= 56 : *value > 56;
}

bool listorderbefore(std::string_view a, std::string_view b)
{
    return sortkey(a) < sortkey(b);
}

void TStationList::filllist(const TStationTable& table, const TListFilters& filters)
{
    Frows.clear();
    Fkeys.clear();
    for (int index = 1; index <= table.count(); ++index) {
        const auto& station = table.station(index);
        if (filters.favoritesonly && !station.isfavorite())
            continue;
        if (bandwidthexcluded(station, filters.bandwidth))
            continue;
        if (station.istv() != filters.showradio)
            addsorted({stationtext(station), index});
    }
}

void TStationList::addsorted(TListRow row)
{
    // After the rows that sort equal, as a sorted list box places a new row.
    std::string key = sortkey(row.text);
    const auto place = std::ranges::upper_bound(Fkeys, key) - Fkeys.begin();
    Fkeys.insert(Fkeys.begin() + place, std::move(key));
    Frows.insert(Frows.begin() + place, std::move(row));
}

int TStationList::getindex(int row) const
{
    assert(row >= 0 && row < rowcount());
    return Frows[static_cast<std::size_t>(row)].stationindex;
}

void TStationList::replacetext(int row, std::string text)
{
    assert(row >= 0 && row < rowcount());
    Fkeys[static_cast<std::size_t>(row)] = sortkey(text);
    Frows[static_cast<std::size_t>(row)].text = std::move(text);
}

int TStationList::findrow(std::string_view text) const
{
    const auto key = sortkey(text);
    const auto found = std::ranges::find(Fkeys, key);
    return found == Fkeys.end() ? -1 : static_cast<int>(found - Fkeys.begin());
}
