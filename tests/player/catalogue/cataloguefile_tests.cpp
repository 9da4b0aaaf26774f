/*
 * Checks byte by byte how the station table is saved and loaded, over files held in memory. A
 * saved file is one header record followed by station records of the same 858 bytes, handed to the
 * file port in one piece. On loading, the header decides what happens: its version says which
 * fields can be kept, while a file without one may be in the old 611-byte layout or may be
 * damaged, in which case the intact stations are picked out. The helpers build whole file images,
 * which the tests then cut or overwrite.
 */
#include "tests/support/memorycataloguefiles.h"
#include "player/catalogue/cataloguefile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {
const std::string cataloguePath = "/data/stations.dat";
const std::string programFolder = "/opt/tarn/";
const std::string programfile = "/opt/tarn/stations.dat";

// The defaults for the MP3 Pro flag and the modified time are not zero, so a test notices when
// loading clears them.
StationRecord makestation(const std::string& name, bool mp3Pro = true, double modified = 45000.5)
{
    StationRecord station;
    station.name.setText(name);
    station.streamUrl.setText("http://example.test/" + name);
    station.homeUrl.setText("http://example.test/home");
    station.language.setText("English");
    station.speed.setText("128k");
    station.setMp3Pro(mp3Pro);
    station.setModified(modified);
    return station;
}

// Builds a header as long as a station record: a length byte, the text, and zeros up to the end.
// ":2.14" gives a 5 in the first byte and the colon at offset 1.
std::string headerwith(std::string_view text)
{
    std::string header(stationRecordSize, '\0');
    header[0] = static_cast<char>(text.size());
    header.replace(1, text.size(), text);
    return header;
}

// Gives (count + 1) * 858 bytes, with the stations named "Station 1" onwards so that a test can
// tell which of them were kept.
std::string filewith(std::string_view headerText, int count)
{
    std::string bytes = headerwith(headerText);
    for (int i = 1; i <= count; ++i)
        bytes += bytesOf(makestation("Station " + std::to_string(i)));
    return bytes;
}

StationTable loadfrom(TMemoryFiles& files)
{
    StationTable table;
    loadCatalogue(table, files, cataloguePath, programFolder);
    return table;
}
}

TEST(Catalogue, SavedFileStartsWithTheHeaderAndHoldsWholeRecords)
{
    StationTable table;
    for (int i = 0; i < 3; ++i)
        table.append(makestation("S" + std::to_string(i)));
    TMemoryFiles files;
    saveCatalogue(table, files, cataloguePath);

    const std::string& bytes = files.files.at(cataloguePath);
    // One header and three stations, 3432 bytes.
    ASSERT_EQ(bytes.size(), 858u * 4);
    // The length is given so that all six bytes are compared: the length byte 5 and the five
    // characters after it.
    EXPECT_EQ(bytes.substr(0, 6), std::string("\x05:2.14", 6));
    EXPECT_EQ(bytes.substr(6, 852), std::string(852, '\0'));
    EXPECT_EQ(bytes.substr(858, 858), std::string(bytesOf(table.station(1))));
    // The unused tail of a short string is zero: "S0" leaves 98 zero bytes in the name field.
    EXPECT_EQ(bytes.substr(858 + 3, 98), std::string(98, '\0'));
}

TEST(Catalogue, NothingIsWrittenWhileTheTableIsEmpty)
{
    TMemoryFiles files;
    // A table that stayed empty must not wipe out a catalogue that is already there.
    files.files[cataloguePath] = "previous";
    saveCatalogue(StationTable{}, files, cataloguePath);
    EXPECT_EQ(files.writes, 0);
    EXPECT_EQ(files.files.at(cataloguePath), "previous");
}

TEST(Catalogue, RoundTripKeepsEveryField)
{
    StationTable table;
    StationRecord station = makestation("Caf\xC3\xA9 Radio", true, 46000.25);
    station.setTv(true);
    station.setFavorite(true);
    station.description.setText("Jazz & more");
    table.append(station);
    TMemoryFiles files;
    saveCatalogue(table, files, cataloguePath);

    const StationTable loaded = loadfrom(files);
    ASSERT_EQ(loaded.count(), 1);
    // Comparing the raw records covers all fields at once, including the unused bytes behind short
    // texts.
    EXPECT_EQ(std::string(bytesOf(loaded.station(1))), std::string(bytesOf(station)));
    EXPECT_EQ(loaded.station(1).name.text(), "Caf\xC3\xA9 Radio");
}

TEST(Catalogue, MigrationFollowsTheHeaderVersion)
{
    struct Case {
        const char* header;
        bool keepsmodified;
        bool keepsmp3pro;
    };
    // The modified time is kept from 1.38 on, the MP3 Pro flag in 1.501 but not yet in 1.4. A
    // colon without a number counts as older than both. The last text lies just below 1.38 and has
    // to be treated as older too. In each case the stations themselves stay.
    const Case cases[] = {
        {":1.2", false, false}, {":1.38", true, false},
        {":1.4", true, false},  {":1.501", true, true},
        {":2.14", true, true},  {":new", false, false},
        {":", false, false},    {":1.37999999999999999999", false, false},
    };
    for (const auto& c : cases) {
        TMemoryFiles files;
        files.files[cataloguePath] = filewith(c.header, 2);
        const StationTable table = loadfrom(files);
        ASSERT_EQ(table.count(), 2) << c.header;
        for (int i = 1; i <= 2; ++i) {
            EXPECT_EQ(table.station(i).modified(), c.keepsmodified ? 45000.5 : 0.0) << c.header;
            EXPECT_EQ(table.station(i).isMp3Pro(), c.keepsmp3pro) << c.header;
        }
    }
}

// Zero stands for no version: the colon is missing, the text is empty, or no number follows the
// colon.
TEST(Catalogue, DbversionReadsTheTextAfterTheColon)
{
    EXPECT_DOUBLE_EQ(catalogueVersion(":2.14"), 2.14);
    EXPECT_DOUBLE_EQ(catalogueVersion(":1.501"), 1.501);
    EXPECT_EQ(catalogueVersion("2.14"), 0);
    EXPECT_EQ(catalogueVersion(""), 0);
    EXPECT_EQ(catalogueVersion(":x"), 0);
}

TEST(Catalogue, ShortAndPartialFilesKeepOnlyWholeRecords)
{
    struct Case {
        std::string bytes;
        int count;
    };
    // A tail of 857 bytes is one short of a record and is dropped, behind three whole stations as
    // well as right behind the header. A lone header gives no stations.
    const Case cases[] = {
        {"", 0},
        {std::string(500, 'x'), 0},
        {headerwith(":2.14"), 0},
        {filewith(":2.14", 3) + std::string(857, '\x01'), 3},
        {filewith(":2.14", 1).substr(0, 858 + 857), 0},
    };
    for (const auto& c : cases) {
        TMemoryFiles files;
        files.files[cataloguePath] = c.bytes;
        EXPECT_EQ(loadfrom(files).count(), c.count) << c.bytes.size();
    }
}

// With no file to read, loading does not clear the table it was given.
TEST(Catalogue, AMissingFileLeavesTheTableAsItWas)
{
    StationTable table;
    table.append(makestation("kept"));
    TMemoryFiles files;
    loadCatalogue(table, files, cataloguePath, programFolder);
    EXPECT_EQ(table.count(), 1);
}

TEST(Catalogue, OnlyTheFirst500StationsAreKept)
{
    TMemoryFiles files;
    // Three more than the table takes. The first 500 are kept in file order and the rest are left
    // out.
    files.files[cataloguePath] = filewith(":2.14", 503);
    const StationTable table = loadfrom(files);
    ASSERT_EQ(table.count(), 500);
    EXPECT_EQ(table.station(500).name.text(), "Station 500");
}

TEST(Catalogue, OversizedLengthBytesAreCutToTheirField)
{
    std::string bytes = filewith(":2.14", 1);
    bytes[858 + 0] = static_cast<char>(250);  // name holds at most 100
    bytes[858 + 704] = static_cast<char>(200);  // speed holds at most 10
    bytes[858 + 816] = static_cast<char>(7);  // any non-zero Boolean is true
    TMemoryFiles files;
    files.files[cataloguePath] = bytes;
    const StationTable table = loadfrom(files);
    ASSERT_EQ(table.count(), 1);
    // 250 is cut to 100, so the text now covers the whole field, with the zeros behind "Station 1"
    // included.
    EXPECT_EQ(table.station(1).name.bytes().size(), 100u);
    // The explicit length is needed because the expected text holds zeros: four characters and six
    // zero bytes make up the ten.
    EXPECT_EQ(table.station(1).speed.bytes(), std::string_view("128k\0\0\0\0\0\0", 10));
    EXPECT_TRUE(table.station(1).isTv());
    // The 7 in the file is stored as a plain 1, so saving again writes a regular Boolean.
    EXPECT_EQ(table.station(1).tv, 1);
}

namespace {
// The old layout has three texts, each behind its length byte: the name at 0 with room for 100
// characters, the stream address at 101 and the home page at 356 with room for 254 each. 101 + 255
// + 255 gives the 611 bytes. Longer texts would run into the next field.
std::string oldrecord(const std::string& name, const std::string& url, const std::string& home)
{
    std::string record(oldStationRecordSize, '\0');
    record[0] = static_cast<char>(name.size());
    record.replace(1, name.size(), name);
    record[101] = static_cast<char>(url.size());
    record.replace(102, url.size(), url);
    record[356] = static_cast<char>(home.size());
    record.replace(357, home.size(), home);
    return record;
}
}

TEST(Catalogue, AVersionlessFileIsReadFromTheProgramFolderIn611ByteRecords)
{
    TMemoryFiles files;
    files.files[cataloguePath] = std::string(858, 'x');  // no colon at offset 1
    // The first old record is a header and does not become a station; the 100 bytes at the end are
    // no whole record and are dropped.
    files.files[programfile] = oldrecord("header", "", "") + oldrecord("Old One", "http://a.test/1", "http://a.test") +
        oldrecord("Old Two", "mms://b.test/2", "") + std::string(100, 'z');
    const StationTable table = loadfrom(files);
    ASSERT_EQ(table.count(), 2);
    EXPECT_EQ(table.station(1).name.text(), "Old One");
    EXPECT_EQ(table.station(1).streamUrl.text(), "http://a.test/1");
    EXPECT_EQ(table.station(1).homeUrl.text(), "http://a.test");
    EXPECT_EQ(table.station(2).name.text(), "Old Two");
    // Fields that the old layout does not have start out empty, false or zero.
    EXPECT_EQ(table.station(2).language.text(), "");
    EXPECT_FALSE(table.station(2).isTv());
    EXPECT_EQ(table.station(2).modified(), 0.0);

    // At shut-down the stations go to the catalogue path in today's form.
    saveCatalogue(table, files, cataloguePath);
    EXPECT_EQ(files.files.at(cataloguePath).size(), 858u * 3);
    EXPECT_EQ(files.files.at(cataloguePath)[1], ':');
}

TEST(Catalogue, AVersionlessCatalogueWithoutAnOldFileGivesAnEmptyTable)
{
    TMemoryFiles files;
    files.files[cataloguePath] = std::string(858 * 2, 'x');
    EXPECT_EQ(loadfrom(files).count(), 0);
}

TEST(Catalogue, AFailedSaveIsLeftToTheFilePort)
{
    // saveCatalogue hands the whole file over in one piece; the port puts it in place or leaves the old one.
    StationTable table;
    // One station here against two in the old file, so the count after loading tells which of them
    // is in place.
    table.append(makestation("new"));
    TMemoryFiles files;
    files.files[cataloguePath] = filewith(":2.14", 2);
    files.failwrites = true;
    saveCatalogue(table, files, cataloguePath);
    // The attempt is counted although it fails, which shows that the save did reach the port.
    EXPECT_EQ(files.writes, 1);
    EXPECT_EQ(loadfrom(files).count(), 2);
}

TEST(Catalogue, ADamagedFileGivesEveryIntactRecord)
{
    const std::string whole = filewith(":2.14", 3);
    std::string badheader = whole;
    // Overwrites the whole header, so neither its length byte nor its colon is left to go by.
    std::fill(badheader.begin(), badheader.begin() + 858, '\xAB');
    std::string badmiddle = badheader;
    // Record 0 is the header, so this is the TV byte of the second station. Under a good header a
    // 7 is read as true; when stations are picked out of a damaged file it rules the record out.
    badmiddle[2 * 858 + 816] = '\x07';  // a Boolean no writer gives
    std::string random(858 * 4 + 17, '\0');
    // A fixed formula, so the bytes look random but are the same on each run. The 17 extra bytes
    // keep the length from being a whole number of records.
    for (std::size_t i = 0; i < random.size(); ++i)
        random[i] = static_cast<char>((i * 7919 + 13) % 251);
    // An empty file is not damage, but a file cut inside its last station is, even with a good
    // header. A bad record in the middle does not stop the ones after it from being found.
    const struct {
        const char* what;
        std::string bytes;
        bool damaged;
        std::vector<std::string> names;
    } cases[] = {
        {"whole", whole, false, {"Station 1", "Station 2", "Station 3"}},
        {"empty", "", false, {}},
        {"header damaged", badheader, true, {"Station 1", "Station 2", "Station 3"}},
        {"header and one record damaged", badmiddle, true, {"Station 1", "Station 3"}},
        {"header cut", whole.substr(0, 500), true, {}},
        {"random bytes", random, true, {}},
        {"cut inside the last station", whole.substr(0, 858 * 3 + 400), true, {"Station 1", "Station 2"}},
        {"header damaged and cut", badheader.substr(0, 858 * 4 - 1), true, {"Station 1", "Station 2"}},
    };
    for (const auto& c : cases) {
        TMemoryFiles files;
        files.files[cataloguePath] = c.bytes;
        StationTable table;
        const CatalogueReading reading = loadCatalogue(table, files, cataloguePath, programFolder);
        EXPECT_EQ(reading.damaged, c.damaged) << c.what;
        std::vector<std::string> names;
        for (int i = 1; i <= table.count(); ++i)
            names.push_back(table.station(i).name.text());
        EXPECT_EQ(names, c.names) << c.what;
        if (c.damaged) {
            EXPECT_EQ(reading.recovered, table.count()) << c.what;
        }
    }
}

TEST(Catalogue, ARecoveredStationKeepsItsFields)
{
    std::string bytes = filewith(":2.14", 1);
    // Overwrites just the colon. That is enough to lose the version, yet the station must come
    // back byte for byte, with its modified time and MP3 Pro flag not cleared as for an old
    // version.
    bytes[1] = 'X';
    TMemoryFiles files;
    files.files[cataloguePath] = bytes;
    const StationTable table = loadfrom(files);
    ASSERT_EQ(table.count(), 1);
    EXPECT_EQ(bytesOf(table.station(1)), bytesOf(makestation("Station 1")));
}

TEST(Catalogue, TheVersionlessFileInThePlaceOfTheCatalogueIsReadWhole)
{
    TMemoryFiles files;
    files.files[programfile] = oldrecord("header", "", "") + oldrecord("Old One", "http://a.test/1", "");
    StationTable table;
    // Here the catalogue path is itself the file in the program folder. It has to be recognised as
    // the old layout, 2 * 611 bytes, and not reported as a damaged catalogue.
    const CatalogueReading reading = loadCatalogue(table, files, programfile, programFolder);
    EXPECT_FALSE(reading.damaged);
    ASSERT_EQ(table.count(), 1);
    EXPECT_EQ(table.station(1).name.text(), "Old One");
}
