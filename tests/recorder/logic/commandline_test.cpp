#include "recorder/logic/commandline.h"

#include <gtest/gtest.h>

struct TMinutesCase {
    std::string parameter;
    int recminutes;
};

class MinutesTest : public testing::TestWithParam<TMinutesCase> {};

TEST_P(MinutesTest, HeldAsUnsigned16BitCount)
{
    const auto result = readrecordercommandline({GetParam().parameter, "ignored"});
    EXPECT_EQ(result.recminutes, GetParam().recminutes);
    EXPECT_FALSE(result.message);
}

INSTANTIATE_TEST_SUITE_P(Numbers, MinutesTest,
                         testing::Values(TMinutesCase{"90", 90}, TMinutesCase{"0", 0}, TMinutesCase{"-1", 65535},
                                         TMinutesCase{"70000", 4464}, TMinutesCase{"+30", 30},
                                         TMinutesCase{"65536", 0}));

TEST(CommandLine, NoParameterMeansNoTimedRecording)
{
    const auto result = readrecordercommandline({});
    EXPECT_EQ(result.recminutes, -1);
    EXPECT_FALSE(result.message);
}

class InvalidMinutesTest : public testing::TestWithParam<std::string> {};

TEST_P(InvalidMinutesTest, GivesTheMessageAndNoTimedRecording)
{
    const auto result = readrecordercommandline({GetParam()});
    EXPECT_EQ(result.recminutes, -1);
    ASSERT_TRUE(result.message);
    EXPECT_EQ(*result.message, "Invalid parameter \"" + GetParam() + "\"");
}

INSTANTIATE_TEST_SUITE_P(Texts, InvalidMinutesTest,
                         testing::Values("12abc", "abc", "", "-", "1.5", "99999999999", "--1", " 5"));
