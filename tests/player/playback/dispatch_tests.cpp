#include "player/playback/playbacktexts.h"
#include "tests/player/playback/rig.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

namespace {
constexpr const char* firstentry = "http://first.example/stream.mp3";

struct TOutcomeCase {
    const char* streamurl;
    bool mp3pro;
    TPlaybackRig::TEngines installed;
    // What ends the play command: the last entry of the log.
    std::string outcome;
};

std::string casename(const TOutcomeCase& c)
{
    return std::string(c.streamurl) + (c.mp3pro ? " mp3pro" : "") + " R" + std::to_string(c.installed.real) + "W" +
        std::to_string(c.installed.remote) + "M" + std::to_string(c.installed.media);
}

class PlayfileOutcomes : public ::testing::TestWithParam<TOutcomeCase> {};

TEST_P(PlayfileOutcomes, TheEngineFollowsAddressAndInstalledEngines)
{
    const auto& c = GetParam();
    TPlaybackRig rig(c.installed);
    const int index = rig.addstation("Station", c.streamurl, c.mp3pro);
    rig.controller->playfile(index);
    ASSERT_FALSE(rig.log.empty()) << casename(c);
    EXPECT_EQ(rig.log.back(), c.outcome) << casename(c);
}

const TPlaybackRig::TEngines rwm{true, true, true};
const TPlaybackRig::TEngines wm{true, false, true};
const TPlaybackRig::TEngines m{true, false, false};
const TPlaybackRig::TEngines rm{true, true, false};
const TPlaybackRig::TEngines none{false, false, false};

INSTANTIATE_TEST_SUITE_P(
    Table, PlayfileOutcomes,
    ::testing::Values(TOutcomeCase{"http://r.example/a.pls", false, rwm, "real.play http://r.example/a.pls"},
                      TOutcomeCase{"http://r.example/a.pls", true, rwm, "remote.start http://r.example/a.pls"},
                      TOutcomeCase{"http://r.example/a.pls", false, wm, "remote.start http://r.example/a.pls"},
                      TOutcomeCase{"http://r.example/a.pls", false, m, std::string("media.play ") + firstentry},
                      TOutcomeCase{"http://r.example/a.pls", false, none, "message Windows Media Player not present"},
                      TOutcomeCase{"http://r.example/a.m3u", false, rwm, "media.play http://r.example/a.m3u"},
                      TOutcomeCase{"http://r.example/a.m3u", false, wm, "remote.start http://r.example/a.m3u"},
                      TOutcomeCase{"http://r.example/a.ram", false, m, "message RealPlayer not present"},
                      TOutcomeCase{"http://r.example/a.ram", true, m, "message RealPlayer not present"},
                      TOutcomeCase{"http://r.example/a.pls?x=1", false, rm, "media.play http://r.example/a.pls?x=1"},
                      TOutcomeCase{"mms:live", false, rwm, "media.play mms:live"},
                      TOutcomeCase{"mms:live", true, rwm, "media.play mms:live"},
                      TOutcomeCase{"http://r.example/a.ram ", false, rwm, "media.play http://r.example/a.ram "}));

TEST(Playfile, PlsWithoutEitherEngineIsDownloadedBeforeTheMessage)
{
    TPlaybackRig rig(false, false, false);
    rig.controller->playfile(rig.addstation("S", "http://r.example/a.pls"));
    EXPECT_THAT(rig.log,
                ElementsAre("busy", "get http://r.example/a.pls", "idle", "message Windows Media Player not present"));
}

TEST(Playfile, ConnectingThenTheStationNameWhenPlaying)
{
    TPlaybackRig rig;
    rig.controller->playfile(rig.addstation("Radio One", "http://r.example/live"));
    EXPECT_EQ(rig.view.statusline(), "Connecting");
    EXPECT_TRUE(rig.view.panelvisible);
    rig.media.onbuffering(true);
    EXPECT_EQ(rig.view.statusline(), "Buffering");
    rig.media.onbuffering(false);
    EXPECT_EQ(rig.view.statusline(), "Playing: Radio One");
}

TEST(Playfile, StopsEveryEngineBeforeChoosing)
{
    TPlaybackRig rig;
    rig.view.boxvisible = true;
    rig.remote.isrunning = true;
    rig.remote.state = TRemoteStatus::playing;
    rig.controller->playfile(rig.addstation("S", "http://r.example/live"));
    EXPECT_THAT(rig.log,
                ElementsAre("media.close", "real.stop", "remote.stop",
                            // playMediaPlayer leaves the remote player
                            "real.stop", "remote.stop", "remote.close", "media.play http://r.example/live"));
    EXPECT_FALSE(rig.view.boxvisible);
}

struct TBlankCase {
    const char* streamurl;
};
class BlankStreamUrl : public ::testing::TestWithParam<TBlankCase> {};

TEST_P(BlankStreamUrl, ShowsTheMessageAndStopsNothing)
{
    TPlaybackRig rig;
    const int index = rig.addstation("S", GetParam().streamurl);
    rig.controller->playfile(index);
    rig.controller->PlayinWindowsMediaPlayer1Click(index);
    EXPECT_THAT(rig.log, ElementsAre("message No stream URL to play", "message No stream URL to play"));
    EXPECT_TRUE(rig.view.statuslines.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, BlankStreamUrl,
                         ::testing::Values(TBlankCase{""}, TBlankCase{"   "}, TBlankCase{" \t\r\n "}));

TEST(Playfile, IgnoredWithoutRowsOrOutsideTheTable)
{
    TPlaybackRig rig;
    const int index = rig.addstation("S", "http://r.example/live");
    rig.controller->playfile(0);
    rig.controller->playfile(index + 1);
    // The list shows TV while the station is radio: no rows, so a menu's choice plays nothing.
    rig.filters.showradio = false;
    rig.list.filllist(rig.table, rig.filters);
    rig.controller->playfile(index);
    EXPECT_TRUE(rig.log.empty());

    TPlaybackRig empty;
    empty.controller->playfile(1);
    EXPECT_TRUE(empty.log.empty());
}

TEST(Playfile, ATvStationPlaysInTheSecondEngine)
{
    TPlaybackRig rig;
    rig.filters.showradio = false;
    rig.controller->playfile(rig.addstation("TV", "http://r.example/a.rm", false, true));
    ASSERT_FALSE(rig.log.empty());
    EXPECT_EQ(rig.log.back(), "real.play http://r.example/a.rm");
    EXPECT_TRUE(rig.real.visible);
    EXPECT_FALSE(rig.media.visible);
}

struct TTypedCase {
    const char* address;
    TPlaybackRig::TEngines installed;
    std::string outcome;
};
class TypedAddress : public ::testing::TestWithParam<TTypedCase> {};

TEST_P(TypedAddress, GoesToTheEngineOfItsAddress)
{
    TPlaybackRig rig(GetParam().installed);
    rig.controller->playaddress(GetParam().address);
    EXPECT_EQ(rig.log.back(), GetParam().outcome);
    EXPECT_EQ(rig.controller->playingname(), "");
    EXPECT_FALSE(rig.view.panelvisible) << "a typed address leaves the panel as it is";
}

INSTANTIATE_TEST_SUITE_P(
    Table, TypedAddress,
    ::testing::Values(TTypedCase{"http://r.example/a.pls", rwm, "remote.start http://r.example/a.pls"},
                      TTypedCase{"http://r.example/a.m3u", rwm, "remote.start http://r.example/a.m3u"},
                      TTypedCase{"http://r.example/a.pls", rm, "real.play http://r.example/a.pls"},
                      TTypedCase{"/home/me/song.mp3", rwm, "media.play /home/me/song.mp3"},
                      TTypedCase{"http://r.example/a.ram", wm, "message RealPlayer not present"}));

TEST(TypedAddress, PlayingShowsThePrefixAlone)
{
    TPlaybackRig rig;
    rig.controller->playfile(rig.addstation("Named", "http://r.example/live"));
    rig.controller->playaddress("http://typed.example/live");
    EXPECT_EQ(rig.view.statusline(), "Connecting");
    rig.media.onbuffering(false);
    EXPECT_EQ(rig.view.statusline(), "Playing: ");
}

TEST(StopStep, LeavesAPausedRemotePlayerAndTheStatusLine)
{
    TPlaybackRig rig;
    rig.view.boxvisible = true;
    rig.remote.isrunning = true;
    rig.remote.state = TRemoteStatus::paused;
    rig.controller->stopClick();
    EXPECT_THAT(rig.log, ElementsAre("media.close", "real.stop"));
    EXPECT_TRUE(rig.view.statuslines.empty());
}

TEST(StopStep, StopsAPlayingRemotePlayerOnlyWhenItsBoxShows)
{
    TPlaybackRig rig;
    rig.remote.isrunning = true;
    rig.remote.state = TRemoteStatus::playing;
    rig.controller->stopClick();
    EXPECT_THAT(rig.log, Not(Contains("remote.stop")));
    rig.view.boxvisible = true;
    rig.controller->stopClick();
    EXPECT_THAT(rig.log, Contains("remote.stop"));
}

TEST(PlayInFirstEngine, PlaysThePlaylistsFirstEntryInTheFirstEngine)
{
    TPlaybackRig rig;
    rig.view.panelvisible = false;
    rig.controller->PlayinWindowsMediaPlayer1Click(rig.addstation("Pls", "http://r.example/a.pls"));
    EXPECT_THAT(rig.log,
                ElementsAre("media.close", "real.stop", "busy", "get http://r.example/a.pls", "idle", "real.stop",
                            std::string("media.play ") + firstentry));
    EXPECT_TRUE(rig.view.panelvisible);
    EXPECT_EQ(rig.controller->playingname(), "Pls");
    EXPECT_THAT(rig.view.statuslines, ElementsAre("Connecting", "Loading .pls file . . .", ""));
}
}
