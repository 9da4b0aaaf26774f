#pragma once
#include "player/catalogue/cataloguefile.h"
#include "player/catalogue/stationtable.h"

#include <string>
#include <vector>

// Stations and publisher files for the update's tests.
struct TStationSpec {
    std::string name;
    double modified = 0;
    bool favorite = false;
    std::string streamurl = "http://stream.example/live";
};

inline TStationRec makestation(const TStationSpec& spec)
{
    TStationRec station;
    station.name.settext(spec.name);
    station.streamurl.settext(spec.streamurl);
    station.setmodified(spec.modified);
    station.setfavorite(spec.favorite);
    return station;
}

inline void fill(TStationTable& table, const std::vector<TStationSpec>& specs)
{
    table.clear();
    for (const auto& spec : specs)
        table.append(makestation(spec));
}

// A publisher's file: the header with the given version text, then the stations.
inline std::string publisherfile(const std::vector<TStationSpec>& specs, const std::string& version = ":2.14")
{
    TStationRec header;
    header.name.setbytes(version);
    std::string bytes(bytesof(header));
    for (const auto& spec : specs)
        bytes += bytesof(makestation(spec));
    return bytes;
}
