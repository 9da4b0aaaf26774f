/*
 * Checks playlist downloads from the request to the engine's play call, and what happens when
 * something else comes between. Requests wait in a fake until completeAll answers them, so a test
 * can act while a download is still in flight. Answers put in results beforehand are used first,
 * and without one the rig gives a playlist with a single stream. Most checks read the shared log,
 * where the pointer, request and engine entries stand in the order they happened.
 */
#include "tests/player/playback/corerig.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>
#include <vector>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

namespace {
TEST(Downloads, ProgressGoesToTheStatusBarAndIsEmptiedAfterwards)
{
    TCoreRig rig;
    // A body of 1234567 characters makes the count long enough to need two separators: 1,234,567.
    rig.http.results.push_back({true, std::string(1234567, 'x'), {}});
    std::optional<HttpResult> result;
    // The answer is taken out through the callback. The optional stays empty if the callback is
    // not called, which the assertion below catches before the result is read.
    rig.downloads.start("http://a.example/big", [&](HttpResult answer) { result = std::move(answer); });
    EXPECT_TRUE(rig.downloads.running());
    rig.http.completeAll();
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->ok);
    EXPECT_FALSE(rig.downloads.running());
    EXPECT_THAT(rig.status.statusbars, ElementsAre("HTTP Connected", "1,234,567 bytes received", ""));
    EXPECT_EQ(rig.http.sent.at(0).userAgent, downloadUserAgent);
}

TEST(Downloads, TheCounterStartsAgainWithEachConnection)
{
    TCoreRig rig;
    // The progress calls are made directly, without a request, so the chunks can be chosen: 1000
    // and 500 add up to 1,500. A new connection sets the sum back to 0, since otherwise a second
    // download would go on counting from the first.
    rig.downloads.connected();
    rig.downloads.bytesArrived(0, 1000);
    rig.downloads.bytesArrived(0, 500);
    EXPECT_EQ(rig.status.statusbars.back(), "1,500 bytes received");
    rig.downloads.connected();
    EXPECT_EQ(rig.downloads.byteCounter(), 0);
    rig.downloads.bytesArrived(0, 0);
    EXPECT_EQ(rig.status.statusbars.back(), "0 bytes received");
}

TEST(Downloads, EscapeWithNothingDownloadingEmptiesTheStatusBar)
{
    TCoreRig rig;
    // Nothing plays or connects either, so no engine may be stopped; the status bar is emptied
    // even so.
    rig.core->cancelDownload();
    EXPECT_TRUE(rig.log.empty());
    EXPECT_THAT(rig.status.statusbars, ElementsAre(""));
}

TEST(Downloads, TheBusyPointerStaysWhileAnyDownloadRuns)
{
    TCoreRig rig;
    // No callback is given here, since only the pointer matters. Two downloads overlap, yet busy
    // and idle stand in the log once each: the second start does not set the pointer again, and
    // only the last one to end resets it.
    rig.downloads.start("http://a.example/one", {});
    rig.downloads.start("http://a.example/two", {});
    rig.http.completeAll();
    EXPECT_THAT(rig.log, ElementsAre("busy", "get http://a.example/one", "get http://a.example/two", "idle"));
}

TEST(PlaylistResolution, AFailedDownloadIsReportedAfterTheStatusLineIsEmptied)
{
    TCoreRig rig(true, false, false);
    // The error text given here must reach the user unchanged, after the pointer is back to idle.
    // Nothing is played.
    rig.http.results.push_back({false, {}, "Connection refused"});
    rig.core->playPlaylistEntry("mpv", "http://a.example/x.pls");
    rig.http.completeAll();
    EXPECT_THAT(rig.log, ElementsAre("busy", "get http://a.example/x.pls", "idle", "error Connection refused"));
    EXPECT_THAT(rig.listener.statuses, ElementsAre("Loading .pls file . . .", ""));
}

TEST(PlaylistResolution, APlaylistWithoutAnEntryEndsSilently)
{
    TCoreRig rig(true, false, false);
    // The download itself succeeds, but the body names no stream. That is not reported as an
    // error; the loading text is just taken away.
    rig.http.results.push_back({true, "<html>moved</html>", {}});
    rig.core->playPlaylistEntry("mpv", "http://a.example/x.pls");
    rig.http.completeAll();
    EXPECT_THAT(rig.log, ElementsAre("busy", "get http://a.example/x.pls", "idle"));
    EXPECT_EQ(rig.listener.status(), "");
}

TEST(PlaylistResolution, TheEntryPlaysInTheFirstEngineWithTheStationsName)
{
    TCoreRig rig(true, false, false);
    // Spaces around the equals sign and Windows line ends must not become part of the address. The
    // entry has no title, and the status shows the station's name in any case.
    rig.http.results.push_back({true, "[playlist]\r\nFile1 = http://b.example/s.mp3\r\nLength1=-1\r\n", {}});
    rig.core->playStation(rig.addStation("Pls Radio", "http://a.example/x.pls"));
    rig.http.completeAll();
    EXPECT_EQ(rig.log.back(), "mpv.play http://b.example/s.mp3");
    rig.mpv.onBuffering(playbackRuns);
    EXPECT_EQ(rig.listener.status(), "Playing: Pls Radio");
}

// Play returns while the playlist downloads; the entry plays when the answer comes.
TEST(PlaylistResolution, PlayReturnsBeforeTheAnswer)
{
    TCoreRig rig(true, false, false);
    rig.core->playStation(rig.addStation("Pls Radio", "http://a.example/x.pls"));
    // The last log entry is still the request and one answer is outstanding, so the call came back
    // without waiting for it.
    EXPECT_EQ(rig.log.back(), "get http://a.example/x.pls");
    EXPECT_EQ(rig.http.waiting(), 1U);
    rig.http.completeAll();
    EXPECT_EQ(rig.log.back(), "mpv.play http://first.example/stream.mp3");
}

TEST(PlaylistResolution, RelativeEntriesAreResolvedAgainstThePlaylistsAddress)
{
    struct Case {
        const char* what;
        std::string body;
        // The engine's play, none when nothing may play.
        std::vector<std::string> played;
    };
    // The playlist lies in /lists/, so live.mp3 becomes /lists/live.mp3, while /root/live begins
    // with a slash and replaces the whole path. The M3U text is read as such although the address
    // ends in .pls, so the contents decide the format.
    const Case cases[] = {
        {"a PLS", "[playlist]\nFile1=live.mp3\n", {"mpv.play http://a.example/lists/live.mp3"}},
        {"an M3U", "#EXTM3U\n#EXTINF:-1,x\n/root/live\n", {"mpv.play http://a.example/root/live"}},
        {"a local file is no stream", "[playlist]\nFile1=file:///etc/passwd\n", {}},
    };
    for (const Case& c : cases) {
        TCoreRig rig(true, false, false);
        rig.http.results.push_back({true, c.body, {}});
        rig.core->playPlaylistEntry("mpv", "http://a.example/lists/x.pls");
        rig.http.completeAll();
        std::vector<std::string> played;
        // Picks out the play calls only, so that an empty list means that nothing played, whatever
        // else was logged.
        std::copy_if(rig.log.begin(), rig.log.end(), std::back_inserter(played),
                     [](const std::string& entry) { return entry.starts_with("mpv.play"); });
        EXPECT_EQ(played, c.played) << c.what;
    }
}

// Whatever the user does while a playlist downloads cancels it: nothing of it plays later.
TEST(PlaylistResolution, ANewerChoiceCancelsTheDownloadInFlight)
{
    // The status is the one expected after the late answers. An empty one also marks the row where
    // the playlist is asked for again and its entry does play.
    struct Case {
        const char* what;
        std::function<void(TCoreRig&)> act;
        std::string status;
    };
    const Case cases[] = {
        {"Stop", [](TCoreRig& rig) { rig.core->stopPlayback(); }, "Stopped"},
        {"Escape", [](TCoreRig& rig) { rig.core->cancelDownload(); }, "Stopped"},
        {"another station",
         [](TCoreRig& rig) { rig.core->playStation(rig.addStation("Plain", "http://b.example/live")); }, "Connecting"},
        {"the same station again", [](TCoreRig& rig) { rig.core->playFirstPlaylistEntry(1); }, ""},
    };
    for (const Case& c : cases) {
        TCoreRig rig(true, false, false);
        // Returns with the request unanswered, so act comes in the middle of the download. This
        // station is number 1, which the last row relies on.
        rig.core->playFirstPlaylistEntry(rig.addStation("Pls", "http://a.example/x.pls"));
        c.act(rig);
        EXPECT_EQ(rig.http.cancelled, 1) << c.what;
        EXPECT_THAT(rig.log, Contains("cancel http://a.example/x.pls")) << c.what;
        // Gives any answer still waiting its chance. For the station played again that is the
        // second request, whose entry plays once; in the other rows the playlist's entry must not
        // play at all.
        rig.http.completeAll();
        EXPECT_EQ(rig.listener.status(), c.status) << c.what;
        EXPECT_THAT(rig.log, Not(Contains("error Connection refused"))) << c.what;
        EXPECT_EQ(std::count(rig.log.begin(), rig.log.end(), "mpv.play http://first.example/stream.mp3"),
                  c.status.empty() ? 1 : 0)
            << c.what;
    }
}

// Escape during a playlist's download: no error, "Stopped", and nothing plays for the desktop.
TEST(PlaylistResolution, EscapeEndsTheDownloadQuietly)
{
    TCoreRig rig(true, false, false);
    rig.core->playStation(rig.addStation("Pls Radio", "http://a.example/x.pls"));
    // Marks where the log stands, so that the check sees only what Escape causes and not the start
    // of the station.
    const std::size_t start = rig.log.size();
    rig.core->cancelDownload();
    rig.http.completeAll();
    // The request is cancelled first, then the pointer goes back to idle and the engine is
    // stopped. No error entry may follow, as the user ended the download himself.
    EXPECT_THAT(rig.since(start), ElementsAre("cancel http://a.example/x.pls", "idle", "mpv.stop"));
    EXPECT_EQ(rig.listener.status(), "Stopped");
    EXPECT_EQ(rig.core->nowPlaying().phase, PlaybackPhase::stopped);
    EXPECT_EQ(rig.status.statusbars.back(), "");
}

TEST(PlaylistResolution, NothingPlaysWhenShutDownWhileWaiting)
{
    TCoreRig rig(true, false, false);
    rig.core->playPlaylistEntry("mpv", "http://a.example/x.pls");
    // Shutting down has to cancel the request, or its answer could start an engine in a core that
    // has already been closed.
    rig.core->shutdown();
    EXPECT_EQ(rig.http.cancelled, 1);
    rig.http.completeAll();
    EXPECT_THAT(rig.log, Not(Contains("mpv.play http://first.example/stream.mp3")));
}
}
