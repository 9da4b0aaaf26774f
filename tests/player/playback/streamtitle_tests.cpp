#include "player/playback/streamtitle.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TTextCase {
    std::string bytes;
    std::string shown;
};

class StreamTitleText : public testing::TestWithParam<TTextCase> {};

TEST_P(StreamTitleText, ReadsTheBytesAsTheListenerExpects)
{
    EXPECT_EQ(streamtitletext(GetParam().bytes), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StreamTitleText,
    testing::Values(TTextCase{"Miles Davis - So What", "Miles Davis - So What"},
                    // Valid UTF-8 stays as it is, in any script.
                    TTextCase{"Caf\xC3\xA9 \xD0\xA0\xD0\xB0\xD0\xB4\xD0\xB8\xD0\xBE \xF0\x9F\x8E\xB5",
                              "Caf\xC3\xA9 \xD0\xA0\xD0\xB0\xD0\xB4\xD0\xB8\xD0\xBE \xF0\x9F\x8E\xB5"},
                    // Anything else is Windows-1252, including the bytes where it differs from Latin-1.
                    TTextCase{"Caf\xE9", "Caf\xC3\xA9"},
                    TTextCase{"\x93Quoted\x94 \x80 5", "\xE2\x80\x9CQuoted\xE2\x80\x9D \xE2\x82\xAC 5"},
                    // Overlong forms and surrogates are not UTF-8.
                    TTextCase{"\xC0\xAF", "\xC3\x80\xC2\xAF"},
                    TTextCase{"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
                    // Controls (C0, DEL, C1) become blanks; blanks at the ends and NUL padding go.
                    TTextCase{std::string("  One\tTwo\r\nThree\x7F\xC2\x85"
                                          "Four\0\0\0",
                                          25),
                              "One Two  Three  Four"},
                    TTextCase{"\x81undefined", "undefined"}, TTextCase{"", ""}, TTextCase{"   ", ""},
                    TTextCase{"It's Rock 'n' Roll';", "It's Rock 'n' Roll';"}));

TEST(StreamTitleLength, ALongTitleIsCutWithoutSplittingACharacter)
{
    const std::string ascii(5000, 'a');
    EXPECT_EQ(streamtitletext(ascii), std::string(streamtitlelimit, 'a'));

    // Two-byte characters from an odd start: the cut falls inside one and backs off before it.
    std::string utf8 = "x";
    for (int i = 0; i < 3000; ++i)
        utf8 += "\xC3\xA9";
    const std::string shown = streamtitletext(utf8);
    EXPECT_EQ(shown.size(), streamtitlelimit - 1);
    EXPECT_TRUE(isvalidutf8(shown));
    EXPECT_EQ(shown.substr(0, 3), "x\xC3\xA9");

    // Windows-1252 that grows in UTF-8 is cut after the conversion.
    const std::string shown1252 = streamtitletext(std::string(4000, '\xE9'));
    EXPECT_EQ(shown1252.size(), streamtitlelimit);
    EXPECT_TRUE(isvalidutf8(shown1252));
}

TEST(StreamTitleLength, AVeryLongUtf8TitleIsStillReadAsUtf8)
{
    // The part looked at ends inside a character: it must not make the title read as a code page.
    std::string utf8 = "ab";
    while (utf8.size() < 20000)
        utf8 += "\xE2\x82\xAC";
    const std::string shown = streamtitletext(utf8);
    EXPECT_EQ(shown.substr(0, 5), "ab\xE2\x82\xAC");
    EXPECT_TRUE(isvalidutf8(shown));
}

TEST(Utf8Validity, AcceptsWellFormedAndRejectsTheRest)
{
    for (const std::string good :
         {"", "plain", "\xC2\x80", "\xE0\xA0\x80", "\xED\x9F\xBF", "\xF0\x90\x80\x80", "\xF4\x8F\xBF\xBF"})
        EXPECT_TRUE(isvalidutf8(good)) << good;
    for (const std::string bad : {"\x80", "\xC1\xBF", "\xE0\x9F\xBF", "\xED\xA0\x80", "\xF0\x8F\xBF\xBF",
                                  "\xF4\x90\x80\x80", "\xF5\x80\x80\x80", "\xFF", "\xC3", "\xE2\x82", "\xC3("})
        EXPECT_FALSE(isvalidutf8(bad)) << bad;
}

struct TSplitCase {
    std::string title;
    std::string artist;
    std::string rest;
};

class ArtistSplit : public testing::TestWithParam<TSplitCase> {};

TEST_P(ArtistSplit, FindsTheArtistOnlyWhereTheTitleReadsSo)
{
    const TTitleParts parts = splitartist(GetParam().title);
    EXPECT_EQ(parts.artist, GetParam().artist);
    EXPECT_EQ(parts.title, GetParam().rest);
}

INSTANTIATE_TEST_SUITE_P(Table, ArtistSplit,
                         testing::Values(TSplitCase{"Miles Davis - So What", "Miles Davis", "So What"},
                                         TSplitCase{"A - B - C", "A", "B - C"}, TSplitCase{"Jay-Z", "", "Jay-Z"},
                                         TSplitCase{"Station jingle", "", "Station jingle"},
                                         TSplitCase{" - Title", "", " - Title"},
                                         TSplitCase{"Artist - ", "", "Artist - "}, TSplitCase{"", "", ""}));

}  // namespace
