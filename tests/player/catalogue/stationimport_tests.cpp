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

TEST(StationImport, EntriesBecomeStationsNamedByTitleOrHost)
{
    EXPECT_EQ(stationFromEntry({"  Jazz ", "http://a.test/s"}).name, "Jazz");
    EXPECT_EQ(stationFromEntry({"", "http://user@radio.test:8000/s"}).name, "radio.test");
    EXPECT_EQ(stationFromEntry({"", "/home/u/live.m3u8"}).name, "/home/u/live.m3u8");
    EXPECT_EQ(stationFromEntry({"", "http://a.test/s"}).language, "");

    StationRecord station;
    station.name.setText("Caf\xC3\xA9");
    station.streamUrl.setText(" http://a.test/s ");
    const auto entry = entryFromStation(station);
    EXPECT_EQ(entry.title, "Caf\xC3\xA9");
    EXPECT_EQ(entry.address, "http://a.test/s");
}

TEST(StationImport, AddsAsksAboutSameNamesAndRefusesWhatDoesNotFit)
{
    StationTable table;
    table.append().name.setText("Jazz");
    std::vector<std::string> asked;
    const auto outcome = addNewStations(
        table,
        {fields("jazz"), fields("Rock"), fields(""), fields("Long", "http://a.test/" + std::string(300, 'x')),
         fields("Pop")},
        [&](const std::string& name) {
            asked.push_back(name);
            return DuplicateAnswer::skip;
        },
        45000.0);
    EXPECT_EQ(asked, std::vector<std::string>{"jazz"});
    EXPECT_EQ(outcome.added, 2);
    EXPECT_EQ(outcome.skipped, 1);
    EXPECT_EQ(outcome.refusals.size(), 2u);
    EXPECT_EQ(outcome.firstAdded, 2);
    ASSERT_EQ(table.count(), 3);
    EXPECT_EQ(table.station(2).name.text(), "Rock");
    EXPECT_EQ(table.station(3).name.text(), "Pop");
    EXPECT_DOUBLE_EQ(table.station(3).modified(), 45000.0);
    const std::string text = addOutcomeText(outcome);
    EXPECT_TRUE(text.starts_with("2 stations were added.")) << text;
    EXPECT_NE(text.find("\"Long\""), std::string::npos) << text;

    auto keeps = fields("Dated");
    keeps.modified = 40000.25;
    addNewStations(table, {keeps}, nullptr, 45000.0);
    EXPECT_DOUBLE_EQ(table.station(4).modified(), 40000.25);
}

TEST(StationImport, SameNameAnswers)
{
    for (auto answer : {DuplicateAnswer::add, DuplicateAnswer::skip, DuplicateAnswer::stop}) {
        StationTable table;
        table.append().name.setText("Jazz");
        const auto outcome = addNewStations(
            table, {fields("Jazz"), fields("Rock")}, [&](const std::string&) { return answer; }, 1.0);
        EXPECT_EQ(outcome.stopped, answer == DuplicateAnswer::stop);
        EXPECT_EQ(table.count(), answer == DuplicateAnswer::add ? 3 : answer == DuplicateAnswer::skip ? 2 : 1);
    }
}

TEST(StationImport, FullTableStopsWithItsMessage)
{
    StationTable table;
    for (int i = 0; i < maxStations - 1; ++i)
        table.append().name.setText("S" + std::to_string(i));
    const auto outcome = addNewStations(table, {fields("A"), fields("B"), fields("C")}, nullptr, 1.0);
    EXPECT_EQ(outcome.added, 1);
    EXPECT_TRUE(outcome.full);
    EXPECT_EQ(table.count(), maxStations);
    EXPECT_NE(addOutcomeText(outcome).find("Sorry, cannot add any more."), std::string::npos);
    EXPECT_EQ(addOutcomeText({3, 0, false, false, {}, 1}), "");
}
