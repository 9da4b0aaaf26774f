#include "common/decimal.h"
#include "common/tdatetime.h"

#include <gtest/gtest.h>

TEST(Decimal, ParsesLocaleFreeNumbersAndRefusesTheRest)
{
    EXPECT_DOUBLE_EQ(parsedecimal("2.14").value(), 2.14);
    EXPECT_DOUBLE_EQ(parsedecimal(" 1.5 ").value(), 1.5);
    EXPECT_DOUBLE_EQ(parsedecimal("-3").value(), -3);
    EXPECT_DOUBLE_EQ(parsedecimal("+1e2").value(), 100);
    for (const char* bad : {"", " ", "abc", "2,14", "1.2.3", "1.5x", "e5", "."})
        EXPECT_FALSE(parsedecimal(bad).has_value()) << bad;
}

TEST(Decimal, ComparesExactlyNotAsRoundedDoubles)
{
    EXPECT_EQ(comparedecimal("1.38", "1.38"), 0);
    EXPECT_EQ(comparedecimal("1.380", "1.38"), 0);
    EXPECT_LT(comparedecimal("1.37999999999999999999", "1.38"), 0);
    EXPECT_GT(comparedecimal("1.38000000000000000001", "1.38"), 0);
    EXPECT_LT(comparedecimal("1.4", "1.501"), 0);
    EXPECT_GT(comparedecimal("2.14", "1.501"), 0);
    EXPECT_LT(comparedecimal("-5", "0"), 0);
    EXPECT_EQ(comparedecimal("-0", "0"), 0);
    EXPECT_EQ(comparedecimal("0.0138e2", "1.38"), 0);
    EXPECT_LT(comparedecimal("9", "10"), 0);
}

TEST(Decimal, WholeNumbersAllowLeadingBlanksAndOneSignOnly)
{
    EXPECT_EQ(parsewholenumber<int>("42"), 42);
    EXPECT_EQ(parsewholenumber<int>("  -7"), -7);
    EXPECT_EQ(parsewholenumber<int>("+300"), 300);
    for (const char* bad : {"", " ", "4 ", "4x", "1.5", "+-3", "--3", "0x10", "99999999999"})
        EXPECT_FALSE(parsewholenumber<int>(bad).has_value()) << bad;
}

TEST(TDateTime, EncodesDaysSince1899AndTheTimeOfDay)
{
    EXPECT_DOUBLE_EQ(encodedatetime({1899, 12, 30, 0, 0, 0, 0}), 0.0);
    EXPECT_DOUBLE_EQ(encodedatetime({1900, 1, 1, 12, 0, 0, 0}), 2.5);
    EXPECT_DOUBLE_EQ(encodedatetime({2026, 12, 15, 6, 0, 0, 0}), 46371.25);
    const auto back = decodedatetime(encodedatetime({2026, 12, 15, 13, 45, 30, 250}));
    EXPECT_EQ(back.year, 2026);
    EXPECT_EQ(back.month, 12);
    EXPECT_EQ(back.day, 15);
    EXPECT_EQ(back.hour, 13);
    EXPECT_EQ(back.minute, 45);
    EXPECT_EQ(back.second, 30);
    EXPECT_EQ(back.millisecond, 250);
}
