#include "player/catalogue/playlistfile.h"
#include "player/playback/streamresolution.h"
#include "tests/player/playback/corerig.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace {
struct TResolveCase {
    const char* what;
    std::string address;
    std::map<std::string, THttpResult> web;
    std::string played;
    std::string error;
    // The addresses downloaded, in order.
    std::vector<std::string> downloads;
};

TEST(StreamResolution, PlaylistsLeadToTheStreamTheyName)
{
    const std::string pls = "[playlist]\r\nfile1 = http://s.test/live\r\n";
    const TResolveCase cases[] = {
        {"a stream is played as it is", "http://s.test/live", {}, "http://s.test/live", "", {}},
        {"a playlist's name with a query is still a playlist",
         "http://a.test/x.PLS?id=4",
         {{"http://a.test/x.PLS?id=4", {true, pls, {}}}},
         "http://s.test/live",
         "",
         {"http://a.test/x.PLS?id=4"}},
        {"not a web address: handed on as it is", "mms://a.test/x.asx", {}, "mms://a.test/x.asx", "", {}},
        {"a playlist naming a playlist, relative entries resolved",
         "http://a.test/lists/one.pls",
         {{"http://a.test/lists/one.pls", {true, "[Playlist]\nFile1=two.m3u\n", {}}},
          {"http://a.test/lists/two.m3u", {true, "#EXTM3U\n#EXTINF:-1,x\n/three.asx\n", {}}},
          {"http://a.test/three.asx", {true, "<ASX><Entry><REF HREF=http://s.test/live></Entry></ASX>", {}}}},
         "http://s.test/live",
         "",
         {"http://a.test/lists/one.pls", "http://a.test/lists/two.m3u", "http://a.test/three.asx"}},
        {"RealMedia's list",
         "http://a.test/x.ram",
         {{"http://a.test/x.ram", {true, "rtsp://s.test/a.rm\n--stop--\n", {}}}},
         "rtsp://s.test/a.rm",
         "",
         {"http://a.test/x.ram"}},
        {"HLS is played as the stream it is",
         "http://a.test/master.m3u8",
         {{"http://a.test/master.m3u8", {true, "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=1\nlow.m3u8\n", {}}}},
         "http://a.test/master.m3u8",
         "",
         {"http://a.test/master.m3u8"}},
        {"a playlist that points to itself ends",
         "http://a.test/loop.pls",
         {{"http://a.test/loop.pls", {true, "File1=http://a.test/loop.pls\n", {}}}},
         "",
         "The playlist leads to too many other playlists",
         {"http://a.test/loop.pls", "http://a.test/loop.pls", "http://a.test/loop.pls"}},
        {"the download's failure, on one line",
         "http://a.test/gone.pls",
         {{"http://a.test/gone.pls", {false, {}, "Error transferring - server replied: Not Found\nmore"}}},
         "",
         "Error transferring - server replied: Not Found",
         {"http://a.test/gone.pls"}},
        {"only local files and scripts",
         "http://a.test/bad.pls",
         {{"http://a.test/bad.pls", {true, "[playlist]\nFile1=file:///etc/passwd\nFile2=javascript:alert(1)\n", {}}}},
         "",
         std::string(noStreamsMessage),
         {"http://a.test/bad.pls"}},
        {"binary junk",
         "http://a.test/junk.m3u",
         {{"http://a.test/junk.m3u", {true, std::string("\xFF\xFB\x90\x64\x01\x02rest", 10), {}}}},
         "",
         std::string(notAPlaylistMessage),
         {"http://a.test/junk.m3u"}},
        {"larger than a playlist can be",
         "http://a.test/huge.m3u",
         {{"http://a.test/huge.m3u", {true, std::string(maxPlaylistBytes + 1, '#'), {}}}},
         "",
         std::string(playlistTooLargeMessage),
         {"http://a.test/huge.m3u"}},
    };
    for (const TResolveCase& c : cases) {
        std::vector<std::string> downloaded;
        const TStreamChoice choice = resolvestream(c.address, [&](const std::string& url) {
            downloaded.push_back(url);
            const auto found = c.web.find(url);
            return found == c.web.end() ? THttpResult{false, {}, "no such page"} : found->second;
        });
        EXPECT_EQ(choice.address, c.played) << c.what;
        EXPECT_EQ(choice.error, c.error) << c.what;
        EXPECT_EQ(downloaded, c.downloads) << c.what;
    }
}

TEST(Downloads, ALimitedDownloadStopsOnceLargerAndSaysSo)
{
    TCoreRig rig;
    rig.http.results.push_back({true, std::string(2000, 'x'), {}});
    const THttpResult large = rig.downloads.download("http://a.example/stream.pls", 1000);
    EXPECT_FALSE(large.ok);
    EXPECT_EQ(large.error, "The download is larger than 1,000 bytes and was stopped");
    EXPECT_THAT(rig.log, ElementsAre("busy", "get http://a.example/stream.pls", "disconnect", "idle"));

    rig.http.results.push_back({true, std::string(1000, 'x'), {}});
    EXPECT_TRUE(rig.downloads.download("http://a.example/small.pls", 1000).ok);
    rig.http.results.push_back({true, std::string(2000, 'x'), {}});
    EXPECT_TRUE(rig.downloads.download("http://a.example/unlimited").ok);
}
}  // namespace
