/*
 * Turns catalogue bytes into station records and back. A file is a row of records of fixed size,
 * the first a header whose text carries the version. With a version, the records are read in order
 * and migrated; without one, loading tries the version-less catalogue or picks out the records
 * that are still intact. Saving writes the header, then the bytes of each station, with the table
 * counted from 1.
 */
#include "player/catalogue/cataloguefile.h"

#include "common/decimal.h"
#include "common/paths.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {
// One record more than the table holds, for the header. Reading stops there, at the end of a
// record, so a longer file does not look cut.
constexpr std::size_t maxFileBytes = stationRecordSize * (maxStations + 1);
constexpr std::size_t maxOldFileBytes = oldStationRecordSize * (maxStations + 1);

// Text without a leading colon gives an empty view, which the callers take as no version.
std::string_view versionTextOf(std::string_view headerText)
{
    return headerText.empty() || headerText.front() != ':' ? std::string_view{} : headerText.substr(1);
}

// What older formats lacked, decided once per file from its header.
struct Migration {
    // The thresholds compare as decimals: version 1.4 is above 1.38 and below 1.501, so such a
    // file keeps its modified times and loses only the mp3Pro flags.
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

// A header of this program's form: a record whose text starts with ":" (a version that is not a
// number counts as the oldest).
bool hasVersionHeader(std::string_view bytes)
{
    // Byte 0 is the length of the first field, so its text starts at byte 1. The size check comes
    // first and keeps that index within the bytes.
    return bytes.size() >= stationRecordSize && bytes[1] == ':';
}

bool plainText(std::string_view text)
{
    return std::none_of(text.begin(), text.end(), [](char c) {
        // Without the cast, bytes from 0x80 up could be negative and count as control characters;
        // accented letters in a name would then fail the test.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
}

// Every intact record at a record's distance from the header on.
CatalogueReading recoverRecords(std::string_view bytes, StationTable& table)
{
    CatalogueReading reading{true, 0};
    for (std::size_t offset = stationRecordSize; offset + stationRecordSize <= bytes.size() && !table.full();
         offset += stationRecordSize) {
        const auto record = bytes.substr(offset, stationRecordSize);
        // A bad record is stepped over, not stopped at: the fixed distance keeps the ones behind
        // it in place.
        if (!intactRecord(record))
            continue;
        table.append(stationFromBytes(record));
        ++reading.recovered;
    }
    return reading;
}

StationRecord stationFromOldRecord(std::string_view record)
{
    // The old record holds name, streamUrl and homeUrl at the same offsets as today's.
    std::string bytes(stationRecordSize, '\0');
    // This needs today's record to be at least as long as the old one; the remaining bytes stay
    // zero.
    std::copy(record.begin(), record.end(), bytes.begin());
    StationRecord old = stationFromBytes(bytes);
    // Only the three shared fields go into a fresh record, so whatever the other old bytes would
    // read as does not reach the table.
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
    // The length byte may be wrong in a damaged file, so it is capped at 100 and then at the bytes
    // present: 200 in a full record gives 100 characters.
    const auto length = std::min<std::size_t>(static_cast<unsigned char>(record[0]), 100);
    return std::string(record.substr(1, std::min(length, record.size() - 1)));
}

std::string catalogueHeader()
{
    StationRecord header;
    header.name.setBytes(catalogueHeaderText);
    return std::string(bytesOf(header));
}

bool intactRecord(std::string_view record)
{
    if (record.size() != stationRecordSize)
        return false;
    StationRecord station;
    // The fields are examined in a copy, because the bytes in the file buffer need not be aligned
    // for the record. Lengths and flags are checked before any text is read by them.
    std::memcpy(&station, record.data(), stationRecordSize);
    const auto fits = [](const auto& field) { return field.length <= field.capacity; };
    const auto boolean = [](std::uint8_t value) { return value <= 1; };
    return fits(station.name) && fits(station.streamUrl) && fits(station.homeUrl) && fits(station.language) &&
        fits(station.country) && fits(station.category) && fits(station.speed) && fits(station.description) &&
        fits(station.reserved) && boolean(station.tv) && boolean(station.favorite) && boolean(station.mp3Pro) &&
        station.name.length > 0 && plainText(station.name.bytes()) && plainText(station.streamUrl.bytes());
}

CatalogueReading decodeCatalogue(std::string_view bytes, StationTable& table)
{
    table.clear();
    // An empty file is a catalogue without stations, not a damaged one.
    if (bytes.empty())
        return {};
    if (!hasVersionHeader(bytes))
        return recoverRecords(bytes, table);
    const Migration migration(headerTextOf(bytes.substr(0, stationRecordSize)));
    std::size_t offset = stationRecordSize;
    for (; offset + stationRecordSize <= bytes.size() && !table.full(); offset += stationRecordSize) {
        // The new slot is filled in place, so the migration works on the table's own record.
        StationRecord& station = table.append();
        station = stationFromBytes(bytes.substr(offset, stationRecordSize));
        migration.apply(station);
    }
    // A file that ends inside a record has lost that station.
    if (offset >= bytes.size() || table.full())
        return {};
    // A header with two and a half records behind it leaves offset at three record lengths, short
    // of the end: damaged, with two stations kept.
    return {true, table.count()};
}

CatalogueReading loadCatalogue(StationTable& table, ICatalogueFiles& files, const std::string& cataloguePath,
                               const std::string& programFolder)
{
    // A file that cannot be opened leaves the table as it was and is not reported as damaged.
    const auto contents = files.readFile(cataloguePath, maxFileBytes);
    if (!contents)
        return {};
    table.clear();
    if (contents->empty() || hasVersionHeader(*contents))
        return decodeCatalogue(*contents, table);
    // No version header: the version-less catalogue of the program folder, when this is it and its
    // size says so; else a catalogue of today's form whose header is damaged gives its intact
    // records; otherwise the stations are those of the version-less catalogue.
    const std::string oldPath = joinPath(programFolder, "stations.dat");
    // A size that divides by both record lengths does not settle the form, so it goes on to the
    // search for intact records.
    const bool oldSized = contents->size() % oldStationRecordSize == 0 && contents->size() % stationRecordSize != 0;
    if (oldPath == cataloguePath && oldSized) {
        loadOldCatalogue(table, files, programFolder);
        if (!table.empty())
            return {};
    }
    // Without a version header this always ends in recoverRecords, which clears the table's
    // earlier contents and reports damage.
    const CatalogueReading recovered = decodeCatalogue(*contents, table);
    if (recovered.recovered > 0)
        return recovered;
    loadOldCatalogue(table, files, programFolder);
    // The version-less catalogue itself is read whole; any other file in the catalogue's place is not.
    if (oldPath == cataloguePath && !table.empty())
        return {};
    return {true, table.count()};
}

void loadOldCatalogue(StationTable& table, ICatalogueFiles& files, const std::string& programFolder)
{
    const auto contents = files.readFile(joinPath(programFolder, "stations.dat"), maxOldFileBytes);
    if (!contents)
        return;
    table.clear();
    const std::string_view bytes = *contents;
    // The first old record is skipped as the header, and an incomplete last one is dropped without
    // a report.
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
    // Writing nothing counts as success here, since a default WriteOutcome is ok.
    if (table.empty() && !writeEmpty)
        return {};
    return files.replaceFile(cataloguePath, encodeCatalogue(table));
}

std::uintmax_t recordsInFile(std::uintmax_t fileSize)
{
    // The header is taken off the count: three and a half records give 3 - 1 = 2. The size test
    // keeps the unsigned subtraction from wrapping for a file shorter than one record.
    return fileSize < stationRecordSize ? 0 : fileSize / stationRecordSize - 1;
}
