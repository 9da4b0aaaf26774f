/*
 * Tests the way from playlist entries to stations and back. An entry becomes station fields, a
 * batch of fields is added to a table with at most one question about names already present, and
 * the outcome is turned into a message. In the other direction stations become entries that are
 * written as XSPF, read again and added to a second table, which must match the first. The table's
 * limit and the date given to new stations are checked along the way.
 */
#include "player/catalogue/stationimport.h"

#include <gtest/gtest.h>

namespace {
StationFields fields(std::string name, std::string url = "http://a.test/s")
{
    StationFields f;
    f.name = std::move(name);
    f.streamUrl = std::move(url);
    return f;
}
}

TEST(StationImport, EntriesBecomeStationsNamedByTitleOrAddress)
{
    // Each pair is what the entry gives and the name expected from it. An untitled entry is named
    // by its host, without user or port, followed by the path with its extension removed and
    // underscores turned to blanks. Path parts such as stream or live add nothing, so
    // smooth_jazz/live.aac yields only smooth jazz.
    const std::pair<const char*, const char*> cases[] = {
        {"  Jazz ", "Jazz"},  // the title when there is one
        {"http://127.0.0.1:8000/jazz.mp3", "127.0.0.1 jazz"},
        {"http://user@radio.test:8000/s", "radio.test s"},
        {"http://radio.test:8000/", "radio.test"},
        {"http://radio.test:8000", "radio.test"},
        {"http://radio.test/;", "radio.test"},  // the path says nothing
        {"http://radio.test/stream", "radio.test"},
        {"http://radio.test/smooth_jazz/live.aac?x=1#y", "radio.test smooth jazz"},
        {"https://radio.test/Caf%C3%A9%20Paris/stream.mp3", "radio.test Caf\xC3\xA9 Paris"},
        {"https://radio.test/Caf%E9", "radio.test Caf\xC3\xA9"},  // Windows-1252 escapes
        {"http://radio.test/a%0Ab", "radio.test ab"},  // no control characters
        {"http://[::1]:8000/x.ogg", "[::1] x"},
        {"/home/u/live.m3u8", "/home/u/live.m3u8"},  // no host: the address itself
    };
    for (const auto& [given, name] : cases) {
        // One column serves for titles and addresses: a text without a slash is used as the title
        // of a fixed address, and the others become the address of an untitled entry.
        const bool titled = std::string_view(given).find('/') == std::string_view::npos;
        const PlaylistEntry entry = titled ? PlaylistEntry{given, "http://a.test/s"} : PlaylistEntry{"", given};
        EXPECT_EQ(stationFromEntry(entry).name, name) << given;
    }
    EXPECT_EQ(stationFromEntry({"", "http://a.test/s"}).language, "");

    StationRecord station;
    station.name.setText("Caf\xC3\xA9");
    // The blanks around the address are there to be trimmed on the way out.
    station.streamUrl.setText(" http://a.test/s ");
    const auto entry = entryFromStation(station);
    EXPECT_EQ(entry.title, "Caf\xC3\xA9");
    EXPECT_EQ(entry.address, "http://a.test/s");
}

TEST(StationImport, AsksOnceForAllTheNamesAlreadyThere)
{
    StationTable table;
    table.append().name.setText("Jazz");
    table.append().name.setText("Pop");
    std::vector<int> asked;
    // Seven entries go in: Rock and Soul are added, three are skipped as known names, and two are
    // refused, namely the empty name and the address of 314 characters.
    const auto outcome = addNewStations(
        table,
        {fields("jazz"), fields("Rock"), fields(""), fields("Long", "http://a.test/" + std::string(300, 'x')),
         fields(" POP "), fields("Rock"), fields("Soul")},
        [&](int sameNames) {
            // Recording each call shows both that there was only one and that it carried the
            // total.
            asked.push_back(sameNames);
            return DuplicateAnswer::skip;
        },
        45000.0);
    // jazz and POP are in the list; the second Rock comes after the first.
    EXPECT_EQ(asked, std::vector<int>{3});
    EXPECT_EQ(outcome.added, 2);
    EXPECT_EQ(outcome.skipped, 3);
    EXPECT_EQ(outcome.refusals.size(), 2u);
    // The index in the table, not in the batch: Jazz and Pop already hold 1 and 2.
    EXPECT_EQ(outcome.firstAdded, 3);
    ASSERT_EQ(table.count(), 4);
    EXPECT_EQ(table.station(3).name.text(), "Rock");
    EXPECT_EQ(table.station(4).name.text(), "Soul");
    // Soul brought no date of its own, so it takes the time passed to the call. The Dated station
    // below keeps the one it came with.
    EXPECT_DOUBLE_EQ(table.station(4).modified(), 45000.0);
    const std::string text = addOutcomeText(outcome);
    EXPECT_TRUE(text.starts_with("2 stations were added.")) << text;
    EXPECT_NE(text.find("\"Long\""), std::string::npos) << text;
    EXPECT_NE(text.find("3 stations already in your list were skipped."), std::string::npos) << text;
    EXPECT_EQ(sameNamesQuestion(3), "3 stations are already in your list.");
    EXPECT_EQ(sameNamesQuestion(1), "1 station is already in your list.");

    auto keeps = fields("Dated");
    keeps.modified = 40000.25;
    addNewStations(table, {keeps}, nullptr, 45000.0);
    EXPECT_DOUBLE_EQ(table.station(5).modified(), 40000.25);
}

TEST(StationImport, TheOneAnswerHoldsForTheWholeAddition)
{
    struct Case {
        DuplicateAnswer answer;
        int count;
        bool stopped;
    };
    // The table starts with one station. Adding all three gives 4, skipping both forms of Jazz
    // leaves Rock as the only newcomer and gives 2, and stopping adds nothing, not even Rock, so
    // the count stays 1.
    for (const Case& c : {Case{DuplicateAnswer::add, 4, false}, Case{DuplicateAnswer::skip, 2, false},
                          Case{DuplicateAnswer::stop, 1, true}}) {
        StationTable table;
        table.append().name.setText("Jazz");
        int questions = 0;
        const auto outcome = addNewStations(
            table, {fields("Jazz"), fields("Rock"), fields("jazz")},
            [&](int) {
                ++questions;
                return c.answer;
            },
            1.0);
        EXPECT_EQ(questions, 1);
        EXPECT_EQ(outcome.stopped, c.stopped);
        EXPECT_EQ(table.count(), c.count);
    }
}

TEST(StationImport, AThousandUntitledAddressesOfOneHostAskNothing)
{
    // The names are made from host and path, so s0 to s999 all differ and no question is due. The
    // batch is larger than the table, which therefore ends up full.
    std::vector<StationFields> stations;
    for (int i = 0; i < 1000; ++i)
        stations.push_back(stationFromEntry({"", "http://127.0.0.1:8000/s" + std::to_string(i)}));
    StationTable table;
    const auto outcome = addNewStations(
        table, stations,
        [](int) {
            // Reaching the question at all is the failure; the returned value only satisfies the
            // signature.
            ADD_FAILURE() << "asked";
            return DuplicateAnswer::stop;
        },
        1.0);
    EXPECT_EQ(outcome.added, maxStations);
    EXPECT_TRUE(outcome.full);
    // Station 2 comes from the second address, the one with i equal to 1.
    EXPECT_EQ(table.station(2).name.text(), "127.0.0.1 s1");
}

TEST(StationImport, TheFullBackupGivesBackEveryField)
{
    StationTable table;
    StationFields first;
    first.name = "\xD0\xA0\xD0\xB0\xD0\xB4\xD0\xB8\xD0\xBE \xD0\xA0\xD0\xBE\xD0\xBA";  // Радио Рок
    // The ampersand and angle brackets have to be escaped in XML and come back unchanged.
    first.streamUrl = "http://a.test/rok?x=1&y=<2>";
    first.homeUrl = "http://a.test/" + std::string(300, 'h');
    first.language = "Russian";
    // Longer than the record's country field, as are the home address above and the 150-letter
    // name below for theirs, so these texts survive only if the full versions travel through the
    // playlist.
    first.country = "The United Kingdom Of Great Britain And Northern Ireland";
    first.category = "Rock & \"Roll\"";
    first.speed = "128";
    first.description = "Line one\nline two\tand a tab";
    first.tv = false;
    first.favorite = true;
    first.mp3Pro = true;
    // A fraction with many digits shows whether the date is written with enough precision to
    // return as the same double.
    first.modified = 45123.456789012345;
    StationFields second;
    second.name = "\xE4\xB8\xAD\xE5\x9B\xBD\xE4\xB9\x8B\xE5\xA3\xB0";  // 中国之声
    second.streamUrl = "mms://b.test/tv";
    second.language = "";
    second.tv = true;
    second.modified = 40000.0;
    StationFields third;
    third.name = std::string(150, 'N');
    third.streamUrl = "rtsp://c.test/";
    third.modified = 1.0;
    addNewStations(table, {first, second, third}, nullptr, 2.0);
    ASSERT_EQ(table.count(), 3);

    std::vector<PlaylistEntry> entries;
    // The form that takes the table and an index is used because a record by itself holds only the
    // shortened text.
    for (int index = 1; index <= table.count(); ++index)
        entries.push_back(entryFromStation(table, index));
    const PlaylistRead read = readPlaylist(writeXspf(entries), "/home/u/backup.xspf");
    ASSERT_TRUE(read.error.empty()) << read.error;
    std::vector<StationFields> stations;
    for (const PlaylistEntry& entry : read.entries)
        stations.push_back(stationFromEntry(entry));
    StationTable restored;
    // The fallback time 3.0 matches none of the stations' dates, so a date lost in the playlist
    // would show up in the comparison.
    addNewStations(restored, stations, nullptr, 3.0);
    ASSERT_EQ(restored.count(), table.count());
    for (int index = 1; index <= table.count(); ++index) {
        const StationFields before = fieldsOf(table, index);
        const StationFields after = fieldsOf(restored, index);
        for (auto field :
             {&StationFields::name, &StationFields::streamUrl, &StationFields::homeUrl, &StationFields::language,
              &StationFields::country, &StationFields::category, &StationFields::speed, &StationFields::description})
            EXPECT_EQ(after.*field, before.*field) << index;
        for (auto flag : {&StationFields::tv, &StationFields::favorite, &StationFields::mp3Pro})
            EXPECT_EQ(after.*flag, before.*flag) << index;
        // Compared for exact equality, not within a few rounding steps, since a backup must not
        // shift the date.
        EXPECT_EQ(restored.station(index).modified(), table.station(index).modified()) << index;
        // The raw records must match too, including the shortened and code page forms that were
        // worked out afresh while adding.
        EXPECT_EQ(bytesOf(restored.station(index)), bytesOf(table.station(index))) << index;
    }
    // Comparing the two tables would miss a text cut in the same way in both, so two fields are
    // also held against the original input.
    EXPECT_EQ(fieldsOf(restored, 1).country, first.country);
    EXPECT_EQ(fieldsOf(restored, 2).name, second.name);
}

TEST(StationImport, FullTableStopsWithItsMessage)
{
    StationTable table;
    // One place is left free, so A fits and B meets the full table.
    for (int i = 0; i < maxStations - 1; ++i)
        table.append().name.setText("S" + std::to_string(i));
    const auto outcome = addNewStations(table, {fields("A"), fields("B"), fields("C")}, nullptr, 1.0);
    EXPECT_EQ(outcome.added, 1);
    EXPECT_TRUE(outcome.full);
    EXPECT_EQ(table.count(), maxStations);
    EXPECT_NE(addOutcomeText(outcome).find("Sorry, cannot add any more."), std::string::npos);
    // With stations added and nothing skipped, refused or cut short, there is nothing to report
    // and the text stays empty.
    EXPECT_EQ(addOutcomeText({3, 0, false, false, {}, 1}), "");
}
