#include "player/catalogue/cataloguekeeper.h"
#include "player/catalogue/standin.h"
#include "player/catalogue/stationediting.h"
#include "player/catalogue/stationids.h"
#include "player/catalogue/stationtexts.h"
#include "tests/support/memorycataloguefiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {
const std::string cataloguePath = "/data/stations.dat";
const std::string rok = "\xD0\xA0\xD0\xB0\xD0\xB4\xD0\xB8\xD0\xBE \xD0\xA0\xD0\xBE\xD0\xBA";  // Радио Рок
const std::string pop = "\xD0\xA0\xD0\xB0\xD0\xB4\xD0\xB8\xD0\xBE \xD0\x9F\xD0\xBE\xD0\xBF";  // Радио Поп
const std::string voice = "\xE4\xB8\xAD\xE5\x9B\xBD\xE4\xB9\x8B\xE5\xA3\xB0";  // 中国之声

// The result of addStation is used without a check, so this is only for names that must be
// accepted.
int add(StationTable& table, const std::string& name)
{
    StationFields fields;
    fields.name = name;
    return *addStation(table, fields, 46000.0);
}
}

TEST(StandIn, EveryCharacterGetsAReadableWindows1252Form)
{
    // A character in the code page is stored as its single byte, and a Cyrillic or Greek letter
    // with a Latin spelling is spelled out. Other characters become their hex code in braces, as
    // U+1F3B5 gives {1F3B5}. A byte that isn't valid UTF-8 becomes an underscore.
    const struct {
        std::string utf8;
        std::string stored;
    } cases[] = {
        {"Caf\xC3\xA9 ?", "Caf\xE9 ?"},  // in the code page, a question mark included
        {rok, "Radio Rok"},
        {"\xD0\xA9\xD1\x83\xD1\x91\xD1\x8F", "Shchuyoya"},  // Щуёя
        {"\xCE\x9A\xCE\xB1\xCF\x86\xCE\xAD", "Kaf{03AD}"},  // Καφέ: the accented vowel by its code
        {"\xC5\x81\xC3\xB3"
         "d\xC5\xBA",
         "L\xF3"
         "dz"},  // Łódź
        {voice, "{4E2D}{56FD}{4E4B}{58F0}"},
        {"\xF0\x9F\x8E\xB5", "{1F3B5}"},
        {"a\xFF"
         "b\xC3",
         "a_b_"},  // broken UTF-8
    };
    for (const auto& c : cases)
        EXPECT_EQ(cp1252StandIn(c.utf8), c.stored) << c.utf8;
}

TEST(StationTexts, NamesOutsideTheCodePageStayWholeAndTheirStandInsUnique)
{
    StationTable table;
    const int first = add(table, rok);
    const int second = add(table, pop);
    const int third = add(table, "Radio Rok");
    const int fourth = add(table, rok + "!");
    const int chinese = add(table, voice);
    EXPECT_EQ(table.station(first).name.text(), "Radio Rok");
    EXPECT_EQ(table.station(second).name.text(), "Radio Pop");
    EXPECT_EQ(table.station(third).name.text(), "Radio Rok");
    EXPECT_EQ(table.station(fourth).name.text(), "Radio Rok!");
    EXPECT_EQ(table.station(chinese).name.text(), "{4E2D}{56FD}{4E4B}{58F0}");
    EXPECT_EQ(fullText(table, first, TextField::name), rok);
    EXPECT_EQ(fullText(table, second, TextField::name), pop);
    EXPECT_EQ(fullText(table, chinese, TextField::name), voice);
    EXPECT_EQ(fieldsOf(table, first).name, rok);

    // A second station of that stand-in gets a number; editing keeps the name checks on the full text.
    StationFields again;
    again.name = rok + " ";
    editStation(table, third, again, 46000.0);
    EXPECT_EQ(table.station(third).name.text(), "Radio Rok 2");
    EXPECT_EQ(checkName(table, rok, third), NameCheck::ok);
    EXPECT_EQ(checkName(table, pop, third), NameCheck::duplicate);
    EXPECT_EQ(checkName(table, voice, addingStation), NameCheck::duplicate);
    // This is the first character of the name in station 5. Only a whole name counts as a
    // duplicate.
    EXPECT_EQ(checkName(table, "\xE4\xB8\xAD", addingStation), NameCheck::ok);
}

TEST(StationTexts, FieldsLongerThanTheRecordAreKeptWhole)
{
    StationTable table;
    StationFields fields;
    fields.name = std::string(140, 'n');
    fields.country = "The United Kingdom Of Great Britain And Northern Ireland";
    fields.homeUrl = "http://a.test/" + std::string(300, 'h');
    const int index = *addStation(table, fields, 46000.0);
    // The record keeps the first 30 characters of the country, and in the same way 100 of the 140
    // bytes of the name below.
    EXPECT_EQ(table.station(index).country.text(), "The United Kingdom Of Great Br");
    EXPECT_EQ(fullText(table, index, TextField::country), fields.country);
    EXPECT_EQ(fullText(table, index, TextField::homeUrl), fields.homeUrl);
    EXPECT_EQ(fullText(table, index, TextField::name), fields.name);
    EXPECT_EQ(table.station(index).name.bytes().size(), 100u);
}

TEST(StationTexts, TheCompanionFileRoundTripsAndAStaleOrDamagedOneLosesOnlyItsTexts)
{
    StationTable table;
    add(table, rok);
    add(table, "Plain");
    // Tabs separate the columns of the companion file and a backslash starts an escape, so a name
    // with both shows that they are escaped in writing and restored in reading.
    add(table, "Tab\there\\" + voice);
    const std::string written = encodeStationTexts(table);

    // Only the records are copied into the new table, so any full text in the result must come
    // from the text given. The change is made before restoring, as if another program had written
    // the catalogue in between.
    const auto reloaded = [&](const std::string& texts, const std::function<void(StationTable&)>& change = {}) {
        StationTable again;
        for (int index = 1; index <= table.count(); ++index)
            again.append() = table.station(index);
        if (change)
            change(again);
        restoreStationTexts(texts, again);
        std::vector<std::string> names;
        for (int index = 1; index <= again.count(); ++index)
            names.push_back(fullText(again, index, TextField::name));
        return names;
    };
    EXPECT_EQ(reloaded(written), (std::vector<std::string>{rok, "Plain", "Tab\there\\" + voice}));
    // With no companion text the names fall back to what the records hold. The tab and the
    // backslash are in the code page and stay.
    EXPECT_EQ(reloaded(""), (std::vector<std::string>{"Radio Rok", "Plain", "Tab\there\\{4E2D}{56FD}{4E4B}{58F0}"}));
    // Only the first line is replaced here. Without a valid one the rest is not read at all,
    // unlike damage further down.
    EXPECT_EQ(reloaded("garbage\n" + written.substr(written.find('\n') + 1)),
              (std::vector<std::string>{"Radio Rok", "Plain", "Tab\there\\{4E2D}{56FD}{4E4B}{58F0}"}));
    // The record changed by a program that knows nothing of the texts: its own text stands.
    EXPECT_EQ(reloaded(written, [](StationTable& t) { t.station(1).name.setText("Renamed"); }),
              (std::vector<std::string>{"Renamed", "Plain", "Tab\there\\" + voice}));
    // A damaged line is passed over; the lines after it still count.
    std::string damaged = written;
    // Two bad lines go in right after the first one: one without a station number, and one for
    // station 1 with an unknown escape. The good line for station 1 comes later and must still
    // take effect.
    damaged.insert(damaged.find('\n') + 1, "x\ty\n1\tname\tRadio Rok\t\\q\n");
    EXPECT_EQ(reloaded(damaged), (std::vector<std::string>{rok, "Plain", "Tab\there\\" + voice}));
}

TEST(StationTexts, TheKeeperSavesAndLoadsTheTextsBesideTheCatalogue)
{
    TMemoryFiles files;
    {
        CatalogueKeeper keeper{files, cataloguePath, "/opt/", "/data"};
        StationTable table;
        keeper.load(table, "2026-12-15");
        add(table, rok);
        add(table, voice);
        EXPECT_TRUE(keeper.changed(table));
        ASSERT_TRUE(keeper.save(table));
        EXPECT_FALSE(keeper.changed(table));
        EXPECT_EQ(files.files.count(stationTextsPath(cataloguePath)), 1u);
        // A question mark would mean that a character was lost in the conversion to the code page.
        EXPECT_EQ(files.files.at(cataloguePath).find('?'), std::string::npos);
    }
    // A new keeper and an empty table share only the files with the first pair, so the names below
    // were really read back.
    CatalogueKeeper keeper{files, cataloguePath, "/opt/", "/data"};
    StationTable table;
    keeper.load(table, "2026-12-15");
    ASSERT_EQ(table.count(), 2);
    EXPECT_EQ(fullText(table, 1, TextField::name), rok);
    EXPECT_EQ(fullText(table, 2, TextField::name), voice);
    // Laying the texts over the records while loading must not count as a change to be saved.
    EXPECT_FALSE(keeper.changed(table));
}

TEST(StationTexts, TheLogoIsKeptBesideTheRecordAndGoesWithItsStation)
{
    StationTable table;
    StationFields fields;
    fields.name = "Jazz";
    fields.logo = "https://a.test/logo.png";
    addStation(table, fields, 1.0);
    fields.name = "Rock";
    fields.logo = "file:///etc/passwd";  // never a logo
    addStation(table, fields, 1.0);
    fields.name = "Pop";
    fields.logo = "http://c.test/p.ico";
    addStation(table, fields, 1.0);
    EXPECT_EQ(stationLogo(table, 1), "https://a.test/logo.png");
    // The address is turned down but the station is still added, so Pop lands at index 3.
    EXPECT_EQ(stationLogo(table, 2), "");
    EXPECT_EQ(fieldsOf(table, 3).logo, "http://c.test/p.ico");

    // An edit that gives no logo keeps the one there.
    StationFields edited = fieldsOf(table, 1);
    edited.logo.clear();
    edited.category = "Jazz";
    editStation(table, 1, edited, 2.0);
    EXPECT_EQ(stationLogo(table, 1), "https://a.test/logo.png");

    const std::string written = encodeStationTexts(table);
    // The columns are station number, field, the record's own text and the full text. The third is
    // empty because the record has no logo to compare with.
    EXPECT_NE(written.find("\n1\tlogo\t\thttps://a.test/logo.png\n"), std::string::npos) << written;
    StationTable again;
    for (int index = 1; index <= table.count(); ++index)
        again.append() = table.station(index);
    restoreStationTexts(written, again);
    EXPECT_EQ(stationLogo(again, 1), "https://a.test/logo.png");
    EXPECT_EQ(stationLogo(again, 3), "http://c.test/p.ico");

    // Rock and Pop move up to 1 and 2. Logos tied to positions would now give Rock the logo of the
    // removed station.
    again.remove(1);
    EXPECT_EQ(stationLogo(again, 1), "");
    EXPECT_EQ(stationLogo(again, 2), "http://c.test/p.ico");
    EXPECT_EQ(encodeStationTexts(again).find("https://a.test/logo.png"), std::string::npos);
}
