/*
 * Checks how the JSON text of a station directory becomes plain structs. readStations and
 * readChoices each return a list together with an error text; an empty error means the body was
 * usable, so the tests look at it before they index the list. Odd single fields are tolerated,
 * while a body of the wrong shape gives an error.
 */
#include "player/directory/directoryanswer.h"

#include <gtest/gtest.h>

TEST(DirectoryAnswer, ReadsStationsWithEveryField)
{
    const auto answer = readStations(R"([{"stationuuid":"u-1","name":"Radio \u00e9t\u00e9","url":"http://a.test/x.pls",
        "url_resolved":"http://a.test/x","homepage":"http://a.test/","favicon":"https://a.test/logo.png","tags":"jazz,blues","country":"France",
        "countrycode":"FR","language":"french,english","codec":"MP3","bitrate":128,"hls":1,"lastcheckok":0,
        "votes":42,"lastchangetime_iso8601":"2024-01-05T12:34:56Z"}])");
    ASSERT_EQ(answer.error, "");
    ASSERT_EQ(answer.stations.size(), 1u);
    const auto& s = answer.stations[0];
    EXPECT_EQ(s.stationUuid, "u-1");
    EXPECT_EQ(s.name, "Radio \xC3\xA9t\xC3\xA9");
    EXPECT_EQ(s.urlResolved, "http://a.test/x");
    EXPECT_EQ(s.tags, "jazz,blues");
    EXPECT_EQ(s.favicon, "https://a.test/logo.png");
    EXPECT_EQ(s.countryCode, "FR");
    EXPECT_EQ(s.bitrate, 128);
    EXPECT_TRUE(s.hls);
    EXPECT_FALSE(s.lastCheckOk);
    EXPECT_EQ(s.votes, 42);
    EXPECT_EQ(s.lastChangeTime, "2024-01-05T12:34:56Z");
}

TEST(DirectoryAnswer, FieldsOfTheWrongTypeReadAsAbsent)
{
    // A number inside a string still counts, so "96" gives 96, but -3.5 votes give 0. The entries
    // 7 and "x" are not objects and are skipped, leaving two stations of four.
    const auto answer =
        readStations(R"([{"name":5,"url":null,"bitrate":"96","votes":-3.5,"tags":["a"]}, 7, "x", {"name":"B"}])");
    ASSERT_EQ(answer.error, "");
    ASSERT_EQ(answer.stations.size(), 2u);
    EXPECT_EQ(answer.stations[0].name, "");
    EXPECT_EQ(answer.stations[0].url, "");
    EXPECT_EQ(answer.stations[0].bitrate, 96);
    EXPECT_EQ(answer.stations[0].votes, 0);
    EXPECT_EQ(answer.stations[0].tags, "");
    EXPECT_TRUE(answer.stations[1].lastCheckOk);  // absent: not known to be broken
}

TEST(DirectoryAnswer, FaultsBecomeMessages)
{
    // Valid JSON for an empty list but two bytes over the limit, so only its size can be the
    // fault.
    const std::string huge = "[" + std::string(maxDirectoryAnswerBytes, ' ') + "]";
    // A list with entries but no object among them, such as [1,2,3], is a fault, unlike the empty
    // list further down.
    const char* faults[] = {
        "<html><body>502 Bad Gateway</body></html>",
        "",
        "[{\"name\":\"cut",
        "{\"name\":\"an object\"}",
        "\"text\"",
        "[1,2,3]",
        "[[{}]]",
        "nul",
        "[{\"name\":\"\xFF\xFE\"}]",  // not UTF-8
    };
    for (const char* fault : faults) {
        const auto answer = readStations(fault);
        EXPECT_NE(answer.error, "") << fault;
        EXPECT_TRUE(answer.stations.empty()) << fault;
    }
    EXPECT_NE(readStations(huge).error, "");
    EXPECT_EQ(readStations("[]").error, "");
    EXPECT_EQ(readStations(" [ ] \n").stations.size(), 0u);
}

TEST(DirectoryAnswer, ReadsChoiceLists)
{
    // An entry with an empty or absent name is dropped, so one of three is left.
    const auto countries = readChoices(
        R"([{"name":"Germany","iso_3166_1":"DE","stationcount":3000},{"name":"","stationcount":1},{"stationcount":2}])");
    ASSERT_EQ(countries.error, "");
    ASSERT_EQ(countries.choices.size(), 1u);
    EXPECT_EQ(countries.choices[0].name, "Germany");
    EXPECT_EQ(countries.choices[0].code, "DE");
    EXPECT_EQ(countries.choices[0].stationCount, 3000);
    EXPECT_NE(readChoices("<html>").error, "");
    EXPECT_NE(readChoices("{}").error, "");
}
