/*
 * Turns short station descriptions into records, filled tables or the bytes of a publisher's file.
 * Both fill() and publisherfile() go through makestation(), so equal specs give equal stations in
 * a table and in a file.
 */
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
    std::string streamUrl = "http://stream.example/live";
};

inline StationRecord makestation(const TStationSpec& spec)
{
    StationRecord station;
    station.name.setText(spec.name);
    station.streamUrl.setText(spec.streamUrl);
    station.setModified(spec.modified);
    station.setFavorite(spec.favorite);
    return station;
}

inline void fill(StationTable& table, const std::vector<TStationSpec>& specs)
{
    // Cleared first, so the table holds just these specs however often it is filled.
    table.clear();
    for (const auto& spec : specs)
        table.append(makestation(spec));
}

// A publisher's file: the header with the given version text, then the stations.
inline std::string publisherfile(const std::vector<TStationSpec>& specs, const std::string& version = ":2.14")
{
    // The header is itself a station record with the version in its name, so two specs give three
    // records and none give the header alone.
    StationRecord header;
    header.name.setBytes(version);
    std::string bytes(bytesOf(header));
    for (const auto& spec : specs)
        bytes += bytesOf(makestation(spec));
    return bytes;
}
