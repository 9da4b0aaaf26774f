/*
 * Checks the conversion between UTF-8 and the single-byte code page 1252.
 */
#include "common/codepage.h"

#include <gtest/gtest.h>

TEST(Codepage, WesternCharactersMapToTheirSingleBytes)
{
    EXPECT_EQ(utf8ToCp1252("Caf\xC3\xA9 \xE2\x82\xAC 5"), "Caf\xE9 \x80 5");  // é, €
    EXPECT_EQ(utf8ToCp1252("\xC5\xA0\xC5\x92\xC5\xB8"), "\x8A\x8C\x9F");  // Š Œ Ÿ
}

TEST(Codepage, CharactersTheCodePageCannotHoldBecomeQuestionMarks)
{
    EXPECT_EQ(utf8ToCp1252("\xD0\x9C\xD0\xB8\xD1\x80"), "???");  // Cyrillic
    EXPECT_EQ(utf8ToCp1252("a\xF0\x9F\x8E\xB5z"), "a?z");  // a four-byte character
    // The broken lead byte costs one mark, and the z after it is kept.
    EXPECT_EQ(utf8ToCp1252("a\xC3z"), "a?z");  // a broken sequence
}

TEST(Codepage, EveryByteSurvivesARoundTrip)
{
    std::string all;
    // Leaves out the zero byte but includes codes that 1252 leaves undefined, such as 0x81.
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8(all)), all);
}
