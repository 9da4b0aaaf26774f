#include "player/catalogue/cataloguefile.h"

#include "common/decimal.h"
#include "common/paths.h"

#include <algorithm>

namespace {
constexpr std::size_t maxFileBytes = stationRecordSize * (maxStations + 1);
constexpr std::size_t maxOldFileBytes = oldStationRecordSize * (maxStations + 1);

std::string_view versionTextOf(std::string_view headerText)
{
    return headerText.empty() || headerText.front() != ':' ? std::string_view{} : headerText.substr(1);
}

// What older formats lacked, decided once per file from its header.
struct Migration {
    explicit Migration(std::string_view headerText)
        : clearModified(versionBelow(headerText, "1.38")), clearMp3Pro(versionBelow(headerText, "1.501"))
    {}
    void apply(StationRecord& station) const
    {
        if (clearModified)
            station.setModified(0.0);
        if (clearMp3Pro)
            station.setMp3Pro(false);
    }
    bool clearModified;
    bool clearMp3Pro;
};

StationRecord stationFromOldRecord(std::string_view record)
{
    // The old record holds name, streamUrl and homeUrl at the same offsets as today's.
    std::string bytes(stationRecordSize, '\0');
    std::copy(record.begin(), record.end(), bytes.begin());
    StationRecord old = stationFromBytes(bytes);
    StationRecord station;
    station.name = old.name;
    station.streamUrl = old.streamUrl;
    station.homeUrl = old.homeUrl;
    return station;
}
}

double catalogueVersion(std::string_view headerText)
{
    const auto versionText = versionTextOf(headerText);
    if (versionText.empty())
        return 0;
    return parseDecimal(versionText).value_or(0);
}

bool versionBelow(std::string_view headerText, std::string_view threshold)
{
    const auto versionText = versionTextOf(headerText);
    if (!parseDecimal(versionText))
        return compareDecimal("0", threshold) < 0;
    return compareDecimal(versionText, threshold) < 0;
}

std::string headerTextOf(std::string_view record)
{
    if (record.empty())
        return {};
    const auto length = std::min<std::size_t>(static_cast<unsigned char>(record[0]), 100);
    return std::string(record.substr(1, std::min(length, record.size() - 1)));
}

std::string catalogueHeader()
{
    StationRecord header;
    header.name.setBytes(catalogueHeaderText);
    return std::string(bytesOf(header));
}

void decodeCatalogue(std::string_view bytes, StationTable& table)
{
    table.clear();
    if (bytes.size() < stationRecordSize)
        return;
    const Migration migration(headerTextOf(bytes.substr(0, stationRecordSize)));
    for (std::size_t offset = stationRecordSize; offset + stationRecordSize <= bytes.size() && !table.full();
         offset += stationRecordSize) {
        StationRecord& station = table.append();
        station = stationFromBytes(bytes.substr(offset, stationRecordSize));
        migration.apply(station);
    }
}

void loadCatalogue(StationTable& table, ICatalogueFiles& files, const std::string& cataloguePath,
                   const std::string& programFolder)
{
    const auto contents = files.readFile(cataloguePath, maxFileBytes);
    if (!contents)
        return;
    table.clear();
    if (contents->size() < stationRecordSize)
        return;
    if ((*contents)[1] != ':') {
        loadOldCatalogue(table, files, programFolder);
        return;
    }
    decodeCatalogue(*contents, table);
}

void loadOldCatalogue(StationTable& table, ICatalogueFiles& files, const std::string& programFolder)
{
    const auto contents = files.readFile(joinPath(programFolder, "stations.dat"), maxOldFileBytes);
    if (!contents)
        return;
    table.clear();
    const std::string_view bytes = *contents;
    for (std::size_t offset = oldStationRecordSize; offset + oldStationRecordSize <= bytes.size() && !table.full();
         offset += oldStationRecordSize)
        table.append(stationFromOldRecord(bytes.substr(offset, oldStationRecordSize)));
}

std::string encodeCatalogue(const StationTable& table)
{
    std::string bytes = catalogueHeader();
    bytes.reserve(stationRecordSize * static_cast<std::size_t>(table.count() + 1));
    for (int index = 1; index <= table.count(); ++index)
        bytes += bytesOf(table.station(index));
    return bytes;
}

WriteOutcome saveCatalogue(const StationTable& table, ICatalogueFiles& files, const std::string& cataloguePath,
                           bool writeEmpty)
{
    if (table.empty() && !writeEmpty)
        return {};
    return files.replaceFile(cataloguePath, encodeCatalogue(table));
}

std::uintmax_t recordsInFile(std::uintmax_t fileSize)
{
    return fileSize < stationRecordSize ? 0 : fileSize / stationRecordSize - 1;
}
