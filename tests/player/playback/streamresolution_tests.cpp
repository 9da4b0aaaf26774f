/*
 * Checks how a station's address is turned into the stream to play. A plain stream or an address
 * outside the web is passed on unchanged, while a playlist is downloaded and its entries followed,
 * through further playlists if need be, until a stream or an error comes out. Each case runs
 * against fake requests that answer by address, and compares the chosen address, the error and the
 * list of downloads. A second test covers the size limit on downloads, which stops one that grows
 * too large.
 */
#include "player/catalogue/playlistfile.h"
#include "player/playback/streamresolution.h"
#include "tests/player/playback/corerig.h"
#include "tests/support/fakehttprequests.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace {
// One address to resolve, the answers the web gives, and the outcome: an address to play or an
// error, with the other left empty.
struct TResolveCase {
    const char* what;
    std::string address;
    std::map<std::string, HttpResult> web;
    std::string played;
    std::string error;
    // The addresses downloaded, in order.
    std::vector<std::string> downloads;
};

TEST(StreamResolution, PlaylistsLeadToTheStreamTheyName)
{
    // The key is in lower case with spaces round the equals sign, so this case also shows that
    // entries are read leniently.
    const std::string pls = "[playlist]\r\nfile1 = http://s.test/live\r\n";
    // In the nested case "two.m3u" is resolved against /lists/one.pls and becomes /lists/two.m3u,
    // while "/three.asx" starts at the root of the host. The playlist that names itself is fetched
    // three times and then given up, which bounds any chain. HLS is downloaded once, but its own
    // address is played, not the entry inside it. An error of several lines is cut to its first,
    // and the oversized body is just one byte over the limit.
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
        {"a web page where the playlist was",
         "http://a.test/moved.pls",
         {{"http://a.test/moved.pls", {true, "<html><body>Moved</body></html>", {}}}},
         "",
         std::string(notAPlaylistMessage),
         {"http://a.test/moved.pls"}},
        {"larger than a playlist can be",
         "http://a.test/huge.m3u",
         {{"http://a.test/huge.m3u", {true, std::string(maxPlaylistBytes + 1, '#'), {}}}},
         "",
         std::string(playlistTooLargeMessage),
         {"http://a.test/huge.m3u"}},
    };
    for (const TResolveCase& c : cases) {
        FakeHttpRequests http;
        http.answers = c.web;
        // Answers addresses the case doesn't list, so an unexpected download ends in an error
        // instead of staying open.
        http.unlisted = {false, {}, "no such page"};
        std::optional<TStreamChoice> choice;
        resolveStream(
            c.address,
            [&](const std::string& url, std::function<void(HttpResult)> done) {
                http.startGet(url, {}, std::move(done));
            },
            [&](TStreamChoice chosen) {
                // The result may be delivered only once; a second call would replace the first
                // unnoticed if it weren't checked here.
                EXPECT_FALSE(choice) << c.what << ": chosen twice";
                choice = std::move(chosen);
            });
        // A stream is chosen at once; a playlist's once its answers have come.
        EXPECT_EQ(choice.has_value(), c.downloads.empty()) << c.what;
        // Must also answer the requests started while it runs, since a nested playlist asks for
        // its next file from inside the answer to the one before.
        http.completeAll();
        // ASSERT rather than EXPECT, because the following lines read through the optional and
        // must not run when it is empty.
        ASSERT_TRUE(choice) << c.what;
        EXPECT_EQ(choice->address, c.played) << c.what;
        EXPECT_EQ(choice->error, c.error) << c.what;
        std::vector<std::string> downloaded;
        for (const FakeHttpRequests::Sent& sent : http.sent)
            downloaded.push_back(sent.url);
        // Compares order and repeats as well, so a needless second fetch or a skipped playlist
        // fails the case.
        EXPECT_EQ(downloaded, c.downloads) << c.what;
    }
}

TEST(Downloads, ALimitedDownloadStopsOnceLargerAndSaysSo)
{
    TCoreRig rig;
    std::vector<HttpResult> results;
    const auto keep = [&](HttpResult result) { results.push_back(std::move(result)); };
    rig.http.results.push_back({true, std::string(2000, 'x'), {}});
    // The body is 2000 bytes against a limit of 1000, so the request must be cancelled and end as
    // a failure that names the limit.
    rig.downloads.start("http://a.example/stream.pls", keep, 1000);
    rig.http.completeAll();
    ASSERT_EQ(results.size(), 1U);
    EXPECT_FALSE(results[0].ok);
    EXPECT_EQ(results[0].error, "The download is larger than 1,000 bytes and was stopped");
    // The cancel comes before "idle", which shows that the transfer itself was stopped and not
    // just its result thrown away.
    EXPECT_THAT(rig.log,
                ElementsAre("busy", "get http://a.example/stream.pls", "cancel http://a.example/stream.pls", "idle"));

    // Exactly 1000 bytes is still within the limit, and a download started without one takes all
    // 2000. Both finish in the same completeAll(), in the order they were started.
    rig.http.results.push_back({true, std::string(1000, 'x'), {}});
    rig.downloads.start("http://a.example/small.pls", keep, 1000);
    rig.http.results.push_back({true, std::string(2000, 'x'), {}});
    rig.downloads.start("http://a.example/unlimited", keep);
    rig.http.completeAll();
    ASSERT_EQ(results.size(), 3U);
    EXPECT_TRUE(results[1].ok);
    EXPECT_TRUE(results[2].ok);
}
}  // namespace
