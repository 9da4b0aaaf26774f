/*
 * Checks how readRecorderCommandLine turns a list of words into minutes, an end request, a
 * station, a title and a refusal text. Each test reads one list at a time and compares the fields
 * of the result. Minutes of -1 mean no timed recording, and a refused line gives them too, so a
 * caller has to look at the refusal to tell the two apart. The refusal texts are compared in full,
 * so their wording cannot change without these tests.
 */
#include "recorder/logic/commandline.h"

#include "common/runoutcome.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct MinutesCase {
    std::string parameter;
    int recordingMinutes;
};

class MinutesTest : public testing::TestWithParam<MinutesCase> {};

TEST_P(MinutesTest, FromOneToADay)
{
    // The extra word shows that a word after valid minutes is passed over: it neither refuses the
    // line nor changes the number.
    const auto result = readRecorderCommandLine({GetParam().parameter, "ignored"});
    EXPECT_EQ(result.recordingMinutes, GetParam().recordingMinutes);
    EXPECT_FALSE(result.endRequest);
    EXPECT_FALSE(result.refusal);
}

// Both ends of the range are taken, and a plus sign or leading zeros leave the number as it is:
// "0005" is read as 5.
INSTANTIATE_TEST_SUITE_P(Numbers, MinutesTest,
                         testing::Values(MinutesCase{"90", 90}, MinutesCase{"1", 1}, MinutesCase{"1440", 1440},
                                         MinutesCase{"+30", 30}, MinutesCase{"0005", 5}));

TEST(CommandLine, NoParameterMeansNoTimedRecording)
{
    const auto result = readRecorderCommandLine({});
    EXPECT_EQ(result.recordingMinutes, -1);
    EXPECT_FALSE(result.endRequest);
    EXPECT_FALSE(result.refusal);
}

class RefusedMinutesTest : public testing::TestWithParam<std::string> {};

TEST_P(RefusedMinutesTest, GiveTheMessageAndNoTimedRecording)
{
    const auto result = readRecorderCommandLine({GetParam()});
    EXPECT_EQ(result.recordingMinutes, -1);
    EXPECT_FALSE(result.endRequest);
    ASSERT_TRUE(result.refusal);
    // The parameter is quoted back untouched, so " 5" keeps its blank and an empty one ends the
    // message with not "".
    EXPECT_EQ(*result.refusal, "Minutes must be a whole number from 1 to 1440, not \"" + GetParam() + "\".");
}

// Out of range (no longer taken modulo 65536) and unreadable alike.
INSTANTIATE_TEST_SUITE_P(Texts, RefusedMinutesTest,
                         testing::Values("-5", "0", "-1", "1441", "65536", "65537", "70000", "99999", "12abc", "abc",
                                         "", "-", "1.5", "99999999999", "--1", " 5", "--END", "-end"));

TEST(CommandLine, EndAsTheOnlyParameterAsksTheRunningRecorderToEnd)
{
    const auto end = readRecorderCommandLine({std::string(endRequestWord)});
    EXPECT_TRUE(end.endRequest);
    EXPECT_EQ(end.recordingMinutes, -1);
    EXPECT_FALSE(end.refusal);

    // The end word counts only when it stands alone. With "5" after it the line is refused, and
    // neither the end nor the minutes get through.
    const auto more = readRecorderCommandLine({std::string(endRequestWord), "5"});
    EXPECT_FALSE(more.endRequest);
    EXPECT_EQ(more.recordingMinutes, -1);
    EXPECT_TRUE(more.refusal);
}

// The player tells what it plays as words with their texts, alone or with the minutes.
TEST(CommandLine, StationAndTitleComeWithTheirTexts)
{
    struct Case {
        std::vector<std::string> words;
        std::optional<std::string> station;
        std::optional<std::string> title;
        int minutes;
    };
    const std::string station(stationWord);
    const std::string title(titleWord);
    // An empty optional means that the word was not given, while "" is a title that was given
    // without text. In the last row the outer blanks go and the line break becomes one space, so
    // the name is read as "Two lines".
    const Case cases[] = {
        {{station, "Radio Ünïcode"}, "Radio Ünïcode", std::nullopt, -1},
        {{title, "Artist - Song"}, std::nullopt, "Artist - Song", -1},
        {{station, "Radio 1", "90"}, "Radio 1", std::nullopt, 90},
        {{"90", station, "Radio 1", title, ""}, "Radio 1", "", 90},
        // A name that looks like minutes or like another word is still the name.
        {{station, "5", title, "--end"}, "5", "--end", -1},
        {{station, "  Two\nlines\t", "7"}, "Two lines", std::nullopt, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words.front());
        const auto result = readRecorderCommandLine(c.words);
        EXPECT_FALSE(result.refusal);
        EXPECT_FALSE(result.endRequest);
        EXPECT_EQ(result.station, c.station);
        EXPECT_EQ(result.title, c.title);
        EXPECT_EQ(result.recordingMinutes, c.minutes);
    }
}

TEST(CommandLine, AStationOrTitleWordWithoutItsTextIsRefused)
{
    for (const std::string_view word : {stationWord, titleWord}) {
        // The 5 ahead of the word is valid by itself, but the refusal takes it back to -1, so half
        // a line is not acted on.
        const auto result = readRecorderCommandLine({"5", std::string(word)});
        EXPECT_EQ(result.recordingMinutes, -1);
        ASSERT_TRUE(result.refusal);
        EXPECT_EQ(*result.refusal, std::string(word) + " needs a text after it.");
    }
}
