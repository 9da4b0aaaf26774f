#include "player/playback/plsplaylist.h"

#include <gtest/gtest.h>

#include <optional>

namespace {
struct TPlaylistCase {
    const char* what;
    const char* text;
    std::optional<std::string> address;
    const char* location = "http://radio.test/lists/station.pls";
};

class PlaylistTests : public ::testing::TestWithParam<TPlaylistCase> {};

TEST_P(PlaylistTests, TheFirstStreamThePlaylistNamesIsTheAddress)
{
    EXPECT_EQ(plsfirstentry(GetParam().text, GetParam().location), GetParam().address) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlaylistTests,
    ::testing::Values(
        TPlaylistCase{"usual layout",
                      "[playlist]\r\nnumberofentries=2\r\nfile1=http://a.test/1\r\ntitle1=x\r\nfile2=B\r\n",
                      "http://a.test/1"},
        TPlaylistCase{"spaces round the equals sign", "[playlist]\nFile1 = http://a.test/1\nTitle1=x\n",
                      "http://a.test/1"},
        TPlaylistCase{"no equals sign", "[playlist]\nFile1http://a.test/1\n", std::nullopt},
        TPlaylistCase{"the key's letters inside another line",
                      "[playlist]\nTitle0=my file1 list\nFile1=http://a.test/1\n", "http://a.test/1"},
        TPlaylistCase{"entries in number order", "[playlist]\nFile10=http://a.test/10\nFile1=http://a.test/1\n",
                      "http://a.test/1"},
        TPlaylistCase{"an empty first entry", "[playlist]\nFile1=\nTitle1=x\nFile2=http://a.test/2\n",
                      "http://a.test/2"},
        TPlaylistCase{"last line without a break", "[playlist]\nFile1=http://a.example/s", "http://a.example/s"},
        TPlaylistCase{"a relative entry", "[playlist]\nFile1=live.mp3\n", "http://radio.test/lists/live.mp3"},
        TPlaylistCase{"a local file is never played",
                      "[playlist]\nFile1=file:///etc/passwd\nFile2=javascript:alert(1)\n", std::nullopt},
        TPlaylistCase{"a local file is passed over", "[playlist]\nFile1=file:///etc/passwd\nFile2=http://a.test/2\n",
                      "http://a.test/2"},
        TPlaylistCase{"an m3u list", "#EXTM3U\nhttp://a.example/s\n", "http://a.example/s"},
        TPlaylistCase{"an HLS playlist", "#EXTM3U\n#EXT-X-VERSION:3\nseg.ts\n", std::nullopt},
        TPlaylistCase{"an error page", "<html>Not here</html>", std::nullopt},
        TPlaylistCase{"nothing after the key", "[playlist]\nFile1=  \r\n", std::nullopt},
        TPlaylistCase{"empty text", "", std::nullopt},
        TPlaylistCase{"no location: a relative entry is no stream", "[playlist]\nFile1=live.mp3\n", std::nullopt, ""}));
}
