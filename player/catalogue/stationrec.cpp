/*
 * Turns catalogue bytes into station records and back: stationFromBytes copies the packed bytes
 * and normalises them, and bytesOf gives a view of the record itself, valid only while that record
 * lives.
 */
#include "player/catalogue/stationrec.h"

#include "common/codepage.h"

#include <cassert>

template <std::size_t N>
std::string ShortString<N>::text() const
{
    return cp1252ToUtf8(bytes());
}

template <std::size_t N>
void ShortString<N>::setText(std::string_view utf8)
{
    setBytes(utf8ToCp1252(utf8));
}

// The template bodies are visible only in this file, so each size whose text or setText is used
// elsewhere needs a line here.
template struct ShortString<10>;
template struct ShortString<30>;
template struct ShortString<100>;
template struct ShortString<254>;

void StationRecord::normalise()
{
    name.normalise();
    streamUrl.normalise();
    homeUrl.normalise();
    language.normalise();
    country.normalise();
    category.normalise();
    speed.normalise();
    description.normalise();
    reserved.normalise();
    setTv(isTv());
    setFavorite(isFavorite());
    setMp3Pro(isMp3Pro());
}

StationRecord stationFromBytes(std::string_view bytes)
{
    assert(bytes.size() == stationRecordSize);
    StationRecord station;
    std::memcpy(&station, bytes.data(), stationRecordSize);
    station.normalise();
    return station;
}

std::string_view bytesOf(const StationRecord& station)
{
    return {reinterpret_cast<const char*>(&station), stationRecordSize};
}
