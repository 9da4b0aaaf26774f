#include "player/catalogue/stationrec.h"

#include "common/codepage.h"

#include <cassert>

template <std::size_t N>
std::string shortstring<N>::text() const
{
    return cp1252toutf8(bytes());
}

template <std::size_t N>
void shortstring<N>::settext(std::string_view utf8)
{
    setbytes(utf8tocp1252(utf8));
}

template struct shortstring<10>;
template struct shortstring<30>;
template struct shortstring<100>;
template struct shortstring<254>;

void TStationRec::normalise()
{
    name.normalise();
    streamurl.normalise();
    homeurl.normalise();
    language.normalise();
    country.normalise();
    category.normalise();
    speed.normalise();
    description.normalise();
    reserved.normalise();
    settv(istv());
    setfavorite(isfavorite());
    setmp3pro(ismp3pro());
}

TStationRec stationfrombytes(std::string_view bytes)
{
    assert(bytes.size() == stationrecsize);
    TStationRec station;
    std::memcpy(&station, bytes.data(), stationrecsize);
    station.normalise();
    return station;
}

std::string_view bytesof(const TStationRec& station)
{
    return {reinterpret_cast<const char*>(&station), stationrecsize};
}
