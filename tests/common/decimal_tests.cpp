/*
 * Checks number parsing that ignores the locale, the comparison of decimals given as text, and
 * date values counted in days.
 */
#include "common/decimal.h"
#include "common/tdatetime.h"

#include <gtest/gtest.h>

TEST(Decimal, ParsesLocaleFreeNumbersAndRefusesTheRest)
{
    EXPECT_DOUBLE_EQ(parseDecimal("2.14").value(), 2.14);
    EXPECT_DOUBLE_EQ(parseDecimal(" 1.5 ").value(), 1.5);
    EXPECT_DOUBLE_EQ(parseDecimal("-3").value(), -3);
    EXPECT_DOUBLE_EQ(parseDecimal("+1e2").value(), 100);
    for (const char* bad : {"", " ", "abc", "2,14", "1.2.3", "1.5x", "e5", "."})
        EXPECT_FALSE(parseDecimal(bad).has_value()) << bad;
}

TEST(Decimal, ComparesExactlyNotAsRoundedDoubles)
{
    EXPECT_EQ(compareDecimal("1.38", "1.38"), 0);
    EXPECT_EQ(compareDecimal("1.380", "1.38"), 0);
    // As doubles these two would round to the same value, so the comparison has to work on the
    // digits.
    EXPECT_LT(compareDecimal("1.37999999999999999999", "1.38"), 0);
    EXPECT_GT(compareDecimal("1.38000000000000000001", "1.38"), 0);
    EXPECT_LT(compareDecimal("1.4", "1.501"), 0);
    EXPECT_GT(compareDecimal("2.14", "1.501"), 0);
    EXPECT_LT(compareDecimal("-5", "0"), 0);
    EXPECT_EQ(compareDecimal("-0", "0"), 0);
    // The exponent counts: 0.0138 * 100 is 1.38.
    EXPECT_EQ(compareDecimal("0.0138e2", "1.38"), 0);
    EXPECT_LT(compareDecimal("9", "10"), 0);
}

TEST(Decimal, WholeNumbersAllowLeadingBlanksAndOneSignOnly)
{
    EXPECT_EQ(parseWholeNumber<int>("42"), 42);
    EXPECT_EQ(parseWholeNumber<int>("  -7"), -7);
    EXPECT_EQ(parseWholeNumber<int>("+300"), 300);
    // Unlike in parseDecimal, a trailing blank is refused; the last entry does not fit an int.
    for (const char* bad : {"", " ", "4 ", "4x", "1.5", "+-3", "--3", "0x10", "99999999999"})
        EXPECT_FALSE(parseWholeNumber<int>(bad).has_value()) << bad;
}

TEST(TDateTime, EncodesDaysSince1899AndTheTimeOfDay)
{
    EXPECT_DOUBLE_EQ(encodeDateTime({1899, 12, 30, 0, 0, 0, 0}), 0.0);
    // 1 January 1900 lies two days after the zero day, and noon adds half a day.
    EXPECT_DOUBLE_EQ(encodeDateTime({1900, 1, 1, 12, 0, 0, 0}), 2.5);
    EXPECT_DOUBLE_EQ(encodeDateTime({2026, 12, 15, 6, 0, 0, 0}), 46371.25);
    // The time passes through a binary fraction of a day, yet it must come back exact to the
    // millisecond.
    const auto back = decodeDateTime(encodeDateTime({2026, 12, 15, 13, 45, 30, 250}));
    EXPECT_EQ(back.year, 2026);
    EXPECT_EQ(back.month, 12);
    EXPECT_EQ(back.day, 15);
    EXPECT_EQ(back.hour, 13);
    EXPECT_EQ(back.minute, 45);
    EXPECT_EQ(back.second, 30);
    EXPECT_EQ(back.millisecond, 250);
}
