#include "tests/player/playback/corerig.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace {
TEST(Downloads, ProgressGoesToTheStatusBarAndIsEmptiedAfterwards)
{
    TCoreRig rig;
    rig.http.results.push_back({true, std::string(1234567, 'x'), {}});
    const THttpResult result = rig.downloads.download("http://a.example/big");
    EXPECT_TRUE(result.ok);
    EXPECT_THAT(rig.status.statusbars, ElementsAre("HTTP Connected", "1,234,567 bytes received", ""));
}

TEST(Downloads, TheCounterStartsAgainWithEachConnection)
{
    TCoreRig rig;
    rig.downloads.IdHTTPConnected();
    rig.downloads.IdHTTPWork(1000);
    rig.downloads.IdHTTPWork(500);
    EXPECT_EQ(rig.status.statusbars.back(), "1,500 bytes received");
    rig.downloads.IdHTTPConnected();
    EXPECT_EQ(rig.downloads.bytecounter(), 0);
    rig.downloads.IdHTTPWork(0);
    EXPECT_EQ(rig.status.statusbars.back(), "0 bytes received");
}

TEST(Downloads, EscapeDisconnectsAndEmptiesTheStatusBar)
{
    TCoreRig rig;
    rig.core->cancelDownload();
    EXPECT_THAT(rig.log, ElementsAre("disconnect"));
    EXPECT_THAT(rig.status.statusbars, ElementsAre(""));
}

TEST(PlaylistResolution, AFailedDownloadIsReportedAfterTheStatusLineIsEmptied)
{
    TCoreRig rig(true, false, false);
    rig.http.results.push_back({false, {}, "Connection refused"});
    rig.core->playPlaylistEntry("mpv", "http://a.example/x.pls");
    EXPECT_THAT(rig.log, ElementsAre("busy", "get http://a.example/x.pls", "idle", "error Connection refused"));
    EXPECT_THAT(rig.listener.statuses, ElementsAre("Loading .pls file . . .", ""));
}

TEST(PlaylistResolution, APlaylistWithoutAnEntryEndsSilently)
{
    TCoreRig rig(true, false, false);
    rig.http.results.push_back({true, "<html>moved</html>", {}});
    rig.core->playPlaylistEntry("mpv", "http://a.example/x.pls");
    EXPECT_THAT(rig.log, ElementsAre("busy", "get http://a.example/x.pls", "idle"));
    EXPECT_EQ(rig.listener.status(), "");
}

TEST(PlaylistResolution, TheEntryPlaysInTheFirstEngineWithTheStationsName)
{
    TCoreRig rig(true, false, false);
    rig.http.results.push_back({true, "[playlist]\r\nFile1 = http://b.example/s.mp3\r\nLength1=-1\r\n", {}});
    rig.core->playStation(rig.addStation("Pls Radio", "http://a.example/x.pls"));
    EXPECT_EQ(rig.log.back(), "mpv.play http://b.example/s.mp3");
    rig.mpv.onBuffering(playbackRuns);
    EXPECT_EQ(rig.listener.status(), "Playing: Pls Radio");
}

TEST(PlaylistResolution, NothingPlaysWhenShutDownWhileWaiting)
{
    TCoreRig rig(true, false, false);
    struct TShutdownDuringGet final : IHttpClient {
        PlayerCore* core = nullptr;
        THttpResult get(const std::string&) override
        {
            core->shutdown();
            return {true, "File1=http://b.example/s.mp3", {}};
        }
        void disconnect() override {}
    } http;
    THttpDownloads downloads(http, rig.status);
    PlayerCore core({rig.notices, rig.box, rig.panel, rig.watime, downloads, rig.retrytimer, rig.clock},
                    {{"mpv", &rig.mpv}, {"mpris", &rig.mpris}}, rig.table, rig.list);
    http.core = &core;
    core.playPlaylistEntry("mpv", "http://a.example/x.pls");
    EXPECT_THAT(rig.log, ::testing::Not(::testing::Contains("mpv.play http://b.example/s.mp3")));
}
}
