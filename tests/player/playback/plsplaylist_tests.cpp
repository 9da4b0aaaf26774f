#include "player/playback/plsplaylist.h"

#include <gtest/gtest.h>

#include <optional>

namespace {
struct TPlaylistCase {
    const char* what;
    const char* text;
    std::optional<std::string> address;
};

class PlaylistTests : public ::testing::TestWithParam<TPlaylistCase> {};

TEST_P(PlaylistTests, TheFirstFile1EntryIsTheAddress)
{
    EXPECT_EQ(plsfirstentry(GetParam().text), GetParam().address) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlaylistTests,
    ::testing::Values(
        TPlaylistCase{"usual layout", "[playlist]\r\nnumberofentries=2\r\nfile1=A\r\ntitle1=x\r\nfile2=B\r\n", "A"},
        TPlaylistCase{"spaces round the equals sign", "[playlist]\nFile1 = A\nTitle1=x\n", "A"},
        TPlaylistCase{"no equals sign", "[playlist]\nFile1A\n", "A"},
        TPlaylistCase{"letters inside another line", "[playlist]\nTitle0=my file1 list\nFile1=A\n", "list"},
        TPlaylistCase{"File10 before File1", "[playlist]\nFile10=C\nFile1=A\n", "0=C"},
        TPlaylistCase{"empty value", "[playlist]\nFile1=\nTitle1=x\n", "Title1=x"},
        TPlaylistCase{"last line without a break", "[playlist]\nFile1=http://a.example/s", "http://a.example/s"},
        TPlaylistCase{"an m3u list", "#EXTM3U\nhttp://a.example/s\n", std::nullopt},
        TPlaylistCase{"an error page", "<html>Not here</html>", std::nullopt},
        TPlaylistCase{"nothing after the letters", "[playlist]\nFile1=  \r\n", std::nullopt},
        TPlaylistCase{"empty text", "", std::nullopt}));
}
