#include "player/catalogue/stationimport.h"

#include <gtest/gtest.h>

namespace {
TStationFields fields(std::string name, std::string url = "http://a.test/s")
{
    TStationFields f;
    f.name = std::move(name);
    f.streamurl = std::move(url);
    return f;
}
}

TEST(StationImport, EntriesBecomeStationsNamedByTitleOrHost)
{
    EXPECT_EQ(stationfromentry({"  Jazz ", "http://a.test/s"}).name, "Jazz");
    EXPECT_EQ(stationfromentry({"", "http://user@radio.test:8000/s"}).name, "radio.test");
    EXPECT_EQ(stationfromentry({"", "/home/u/live.m3u8"}).name, "/home/u/live.m3u8");
    EXPECT_EQ(stationfromentry({"", "http://a.test/s"}).language, "");

    TStationRec station;
    station.name.settext("Caf\xC3\xA9");
    station.streamurl.settext(" http://a.test/s ");
    const auto entry = entryfromstation(station);
    EXPECT_EQ(entry.title, "Caf\xC3\xA9");
    EXPECT_EQ(entry.address, "http://a.test/s");
}

TEST(StationImport, AddsAsksAboutSameNamesAndRefusesWhatDoesNotFit)
{
    TStationTable table;
    table.append().name.settext("Jazz");
    std::vector<std::string> asked;
    const auto outcome = addnewstations(
        table,
        {fields("jazz"), fields("Rock"), fields(""), fields("Long", "http://a.test/" + std::string(300, 'x')),
         fields("Pop")},
        [&](const std::string& name) {
            asked.push_back(name);
            return TDuplicateAnswer::skip;
        },
        45000.0);
    EXPECT_EQ(asked, std::vector<std::string>{"jazz"});
    EXPECT_EQ(outcome.added, 2);
    EXPECT_EQ(outcome.skipped, 1);
    EXPECT_EQ(outcome.refusals.size(), 2u);
    EXPECT_EQ(outcome.firstadded, 2);
    ASSERT_EQ(table.count(), 3);
    EXPECT_EQ(table.station(2).name.text(), "Rock");
    EXPECT_EQ(table.station(3).name.text(), "Pop");
    EXPECT_DOUBLE_EQ(table.station(3).modified(), 45000.0);
    const std::string text = addoutcometext(outcome);
    EXPECT_TRUE(text.starts_with("2 stations were added.")) << text;
    EXPECT_NE(text.find("\"Long\""), std::string::npos) << text;

    auto keeps = fields("Dated");
    keeps.modified = 40000.25;
    addnewstations(table, {keeps}, nullptr, 45000.0);
    EXPECT_DOUBLE_EQ(table.station(4).modified(), 40000.25);
}

TEST(StationImport, SameNameAnswers)
{
    for (auto answer : {TDuplicateAnswer::add, TDuplicateAnswer::skip, TDuplicateAnswer::stop}) {
        TStationTable table;
        table.append().name.settext("Jazz");
        const auto outcome = addnewstations(
            table, {fields("Jazz"), fields("Rock")}, [&](const std::string&) { return answer; }, 1.0);
        EXPECT_EQ(outcome.stopped, answer == TDuplicateAnswer::stop);
        EXPECT_EQ(table.count(), answer == TDuplicateAnswer::add ? 3 : answer == TDuplicateAnswer::skip ? 2 : 1);
    }
}

TEST(StationImport, FullTableStopsWithItsMessage)
{
    TStationTable table;
    for (int i = 0; i < maxstations - 1; ++i)
        table.append().name.settext("S" + std::to_string(i));
    const auto outcome = addnewstations(table, {fields("A"), fields("B"), fields("C")}, nullptr, 1.0);
    EXPECT_EQ(outcome.added, 1);
    EXPECT_TRUE(outcome.full);
    EXPECT_EQ(table.count(), maxstations);
    EXPECT_NE(addoutcometext(outcome).find("Sorry, cannot add any more."), std::string::npos);
    EXPECT_EQ(addoutcometext({3, 0, false, false, {}, 1}), "");
}
