#include "player/catalogue/cataloguefile.h"

#include "common/decimal.h"
#include "common/paths.h"

#include <algorithm>

namespace {
constexpr std::size_t maxfilebytes = stationrecsize * (maxstations + 1);
constexpr std::size_t maxoldfilebytes = oldstationrecsize * (maxstations + 1);

std::string_view versiontextof(std::string_view headertext)
{
    return headertext.empty() || headertext.front() != ':' ? std::string_view{} : headertext.substr(1);
}

// What older formats lacked, decided once per file from its header.
struct TMigration {
    explicit TMigration(std::string_view headertext)
        : clearmodified(versionbelow(headertext, "1.38")), clearmp3pro(versionbelow(headertext, "1.501"))
    {}
    void apply(TStationRec& station) const
    {
        if (clearmodified)
            station.setmodified(0.0);
        if (clearmp3pro)
            station.setmp3pro(false);
    }
    bool clearmodified;
    bool clearmp3pro;
};

TStationRec stationfromoldrecord(std::string_view record)
{
    // The old record holds name, streamurl and homeurl at the same offsets as today's.
    std::string bytes(stationrecsize, '\0');
    std::copy(record.begin(), record.end(), bytes.begin());
    TStationRec old = stationfrombytes(bytes);
    TStationRec station;
    station.name = old.name;
    station.streamurl = old.streamurl;
    station.homeurl = old.homeurl;
    return station;
}
}

double dbversion(std::string_view headertext)
{
    const auto versiontext = versiontextof(headertext);
    if (versiontext.empty())
        return 0;
    return parsedecimal(versiontext).value_or(0);
}

bool versionbelow(std::string_view headertext, std::string_view threshold)
{
    const auto versiontext = versiontextof(headertext);
    if (!parsedecimal(versiontext))
        return comparedecimal("0", threshold) < 0;
    return comparedecimal(versiontext, threshold) < 0;
}

std::string headertextof(std::string_view record)
{
    if (record.empty())
        return {};
    const auto length = std::min<std::size_t>(static_cast<unsigned char>(record[0]), 100);
    return std::string(record.substr(1, std::min(length, record.size() - 1)));
}

std::string catalogueheader()
{
    TStationRec header;
    header.name.setbytes(catalogueheadertext);
    return std::string(bytesof(header));
}

void decodecatalogue(std::string_view bytes, TStationTable& table)
{
    table.clear();
    if (bytes.size() < stationrecsize)
        return;
    const TMigration migration(headertextof(bytes.substr(0, stationrecsize)));
    for (std::size_t offset = stationrecsize; offset + stationrecsize <= bytes.size() && !table.full();
         offset += stationrecsize) {
        TStationRec& station = table.append();
        station = stationfrombytes(bytes.substr(offset, stationrecsize));
        migration.apply(station);
    }
}

void loaddb(TStationTable& table, ICatalogueFiles& files, const std::string& cataloguepath,
            const std::string& programfolder)
{
    const auto contents = files.readfile(cataloguepath, maxfilebytes);
    if (!contents)
        return;
    table.clear();
    if (contents->size() < stationrecsize)
        return;
    if ((*contents)[1] != ':') {
        loadolddb(table, files, programfolder);
        return;
    }
    decodecatalogue(*contents, table);
}

void loadolddb(TStationTable& table, ICatalogueFiles& files, const std::string& programfolder)
{
    const auto contents = files.readfile(joinpath(programfolder, "stations.dat"), maxoldfilebytes);
    if (!contents)
        return;
    table.clear();
    const std::string_view bytes = *contents;
    for (std::size_t offset = oldstationrecsize; offset + oldstationrecsize <= bytes.size() && !table.full();
         offset += oldstationrecsize)
        table.append(stationfromoldrecord(bytes.substr(offset, oldstationrecsize)));
}

std::string encodecatalogue(const TStationTable& table)
{
    std::string bytes = catalogueheader();
    bytes.reserve(stationrecsize * static_cast<std::size_t>(table.count() + 1));
    for (int index = 1; index <= table.count(); ++index)
        bytes += bytesof(table.station(index));
    return bytes;
}

TWriteOutcome savedb(const TStationTable& table, ICatalogueFiles& files, const std::string& cataloguepath,
                     bool writeempty)
{
    if (table.empty() && !writeempty)
        return {};
    return files.replacefile(cataloguepath, encodecatalogue(table));
}

std::uintmax_t recordsinfile(std::uintmax_t filesize)
{
    return filesize < stationrecsize ? 0 : filesize / stationrecsize - 1;
}
