/*
 * Pins the edge cases of joining paths, comparing and trimming text and grouping digits, using
 * literal inputs and results.
 */
#include "common/paths.h"
#include "common/text.h"

#include <gtest/gtest.h>

TEST(Paths, AddbackslashAddsOneSeparatorAndKeepsEmpty)
{
    EXPECT_EQ(addTrailingSeparator(""), "");
    EXPECT_EQ(addTrailingSeparator("/opt/app"), "/opt/app/");
    EXPECT_EQ(addTrailingSeparator("/opt/app/"), "/opt/app/");
    EXPECT_EQ(joinPath("/opt/app", "stations.dat"), "/opt/app/stations.dat");
    EXPECT_EQ(joinPath("/opt/app/", "stations.dat"), "/opt/app/stations.dat");
    // An empty folder gets no separator, so the name stays relative instead of becoming
    // "/stations.dat".
    EXPECT_EQ(joinPath("", "stations.dat"), "stations.dat");
}

TEST(Text, SametextIgnoresOnlyAsciiCase)
{
    EXPECT_TRUE(sameText("Segoe UI", "SEGOE ui"));
    EXPECT_FALSE(sameText("Segoe UI", "Segoe UI "));
    EXPECT_FALSE(sameText("\xC3\xA9", "\xC3\x89"));  // é and É differ
    EXPECT_TRUE(sameText("", ""));
}

TEST(Text, TrimmedRemovesBlanksAndControlCharacters)
{
    EXPECT_EQ(trimmed("  \t Jazz One \r\n"), "Jazz One");
    EXPECT_EQ(trimmed(" \x01 "), "");
    // Blanks inside the text stay; only the ends are cut.
    EXPECT_EQ(trimmed("a  b"), "a  b");
}

TEST(Text, FormatbytesGroupsThousands)
{
    // 999 and 1000 sit on either side of the first comma, and the minus sign does not count as a
    // digit.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0"},         {7, "7"}, {999, "999"}, {1000, "1,000"}, {429858, "429,858"}, {1234567, "1,234,567"},
        {-1234, "-1,234"}};
    for (const auto& [number, text] : cases)
        EXPECT_EQ(formatThousands(number), text) << number;
}
