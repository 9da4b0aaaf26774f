#include "tests/player/playback/rig.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace {
TEST(Downloads, ProgressGoesToTheStatusBarAndIsEmptiedAfterwards)
{
    TPlaybackRig rig;
    rig.http.results.push_back({true, std::string(1234567, 'x'), {}});
    const THttpResult result = rig.downloads.download("http://a.example/big");
    EXPECT_TRUE(result.ok);
    EXPECT_THAT(rig.view.statusbars, ElementsAre("HTTP Connected", "1,234,567 bytes received", ""));
}

TEST(Downloads, TheCounterStartsAgainWithEachConnection)
{
    TPlaybackRig rig;
    rig.downloads.IdHTTPConnected();
    rig.downloads.IdHTTPWork(1000);
    rig.downloads.IdHTTPWork(500);
    EXPECT_EQ(rig.view.statusbars.back(), "1,500 bytes received");
    rig.downloads.IdHTTPConnected();
    EXPECT_EQ(rig.downloads.bytecounter(), 0);
    rig.downloads.IdHTTPWork(0);
    EXPECT_EQ(rig.view.statusbars.back(), "0 bytes received");
}

TEST(Downloads, EscapeDisconnectsAndEmptiesTheStatusBar)
{
    TPlaybackRig rig;
    rig.controller->canceldownload();
    EXPECT_THAT(rig.log, ElementsAre("disconnect"));
    EXPECT_THAT(rig.view.statusbars, ElementsAre(""));
}

TEST(PlaylistResolution, AFailedDownloadIsReportedAfterTheStatusLineIsEmptied)
{
    TPlaybackRig rig(true, false, false);
    rig.http.results.push_back({false, {}, "Connection refused"});
    rig.controller->trytoplayplsinwm("http://a.example/x.pls");
    EXPECT_THAT(rig.log, ElementsAre("busy", "get http://a.example/x.pls", "idle", "error Connection refused"));
    EXPECT_THAT(rig.view.statuslines, ElementsAre("Loading .pls file . . .", ""));
}

TEST(PlaylistResolution, APlaylistWithoutAnEntryEndsSilently)
{
    TPlaybackRig rig(true, false, false);
    rig.http.results.push_back({true, "<html>moved</html>", {}});
    rig.controller->trytoplayplsinwm("http://a.example/x.pls");
    EXPECT_THAT(rig.log, ElementsAre("busy", "get http://a.example/x.pls", "idle"));
    EXPECT_EQ(rig.view.statusline(), "");
}

TEST(PlaylistResolution, TheEntryPlaysInTheFirstEngineWithTheStationsName)
{
    TPlaybackRig rig(true, false, false);
    rig.http.results.push_back({true, "[playlist]\r\nFile1 = http://b.example/s.mp3\r\nLength1=-1\r\n", {}});
    rig.controller->playfile(rig.addstation("Pls Radio", "http://a.example/x.pls"));
    EXPECT_EQ(rig.log.back(), "media.play http://b.example/s.mp3");
    rig.media.onbuffering(false);
    EXPECT_EQ(rig.view.statusline(), "Playing: Pls Radio");
}

TEST(PlaylistResolution, NothingPlaysWhenShutDownWhileWaiting)
{
    TPlaybackRig rig(true, false, false);
    struct TShutdownDuringGet final : IHttpClient {
        TPlaybackController* controller = nullptr;
        THttpResult get(const std::string&) override
        {
            controller->shutdown();
            return {true, "File1=http://b.example/s.mp3", {}};
        }
        void disconnect() override {}
    } http;
    THttpDownloads downloads(http, rig.view);
    TPlaybackController controller({&rig.media, nullptr, rig.remote, rig.view, rig.watime, downloads}, rig.table,
                                   rig.list);
    http.controller = &controller;
    controller.trytoplayplsinwm("http://a.example/x.pls");
    EXPECT_THAT(rig.log, ::testing::Not(::testing::Contains("media.play http://b.example/s.mp3")));
}
}
