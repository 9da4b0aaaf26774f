#include "recorder/logic/commandline.h"

#include "common/runoutcome.h"

#include <gtest/gtest.h>

struct MinutesCase {
    std::string parameter;
    int recordingMinutes;
};

class MinutesTest : public testing::TestWithParam<MinutesCase> {};

TEST_P(MinutesTest, FromOneToADay)
{
    const auto result = readRecorderCommandLine({GetParam().parameter, "ignored"});
    EXPECT_EQ(result.recordingMinutes, GetParam().recordingMinutes);
    EXPECT_FALSE(result.endRequest);
    EXPECT_FALSE(result.refusal);
}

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

    const auto more = readRecorderCommandLine({std::string(endRequestWord), "5"});
    EXPECT_FALSE(more.endRequest);
    EXPECT_EQ(more.recordingMinutes, -1);
    EXPECT_TRUE(more.refusal);
}
