#include "tests/player/playback/corerig.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace {
// The remote player's volume in percent before and after; the slider's position of 255.
struct TVolumeCase {
    int volume;
    int after;
    int slider;
};
class PlayWinampVolume : public ::testing::TestWithParam<TVolumeCase> {};

TEST_P(PlayWinampVolume, BelowTheFloorIsRaisedTo95Percent)
{
    TCoreRig rig;
    rig.mpris.isRunning = true;
    rig.mpris.vol = GetParam().volume;
    rig.core->playIn("mpris", "http://a.example/x.pls");
    EXPECT_EQ(rig.mpris.vol, GetParam().after);
    EXPECT_EQ(rig.box.slider, GetParam().slider);
}

INSTANTIATE_TEST_SUITE_P(Table, PlayWinampVolume,
                         ::testing::Values(TVolumeCase{0, 95, 242}, TVolumeCase{78, 95, 242}, TVolumeCase{-1, 95, 242},
                                           TVolumeCase{95, 95, 242}, TVolumeCase{98, 98, 250},
                                           TVolumeCase{100, 100, 255}));

TEST(PlayWinamp, HandsOverFromTheEmbeddedEnginesAndStartsTheTimeDisplay)
{
    TCoreRig rig;
    rig.panel.shown = true;
    rig.box.enabled = true;
    rig.box.timelabel = "00:00:07";
    rig.core->playStation(rig.addStation("Pls", "http://a.example/x.pls", true));
    EXPECT_THAT(withoutstops(rig.log), ElementsAre("mpris.play http://a.example/x.pls"));
    EXPECT_EQ(rig.log.back(), "mpris.play http://a.example/x.pls");
    EXPECT_EQ(stopsof(rig.log), (std::set<std::string>{"mpv.stop", "gstreamer.stop"}));
    EXPECT_FALSE(rig.panel.shown);
    EXPECT_TRUE(rig.box.shown);
    EXPECT_FALSE(rig.box.enabled);
    EXPECT_EQ(rig.box.timelabel, "");
    EXPECT_EQ(rig.listener.status(), "");
    EXPECT_TRUE(rig.watime.running);
    EXPECT_EQ(rig.core->remoteMissingTicks(), 0);
}

TEST(PlayWinamp, NotStartedWhenNotInstalled)
{
    TCoreRig rig(true, true, false);
    rig.core->playIn("mpris", "http://a.example/x.pls");
    EXPECT_TRUE(rig.log.empty());
}

struct TPlayButtonCase {
    int listlength;
    RemoteStatus status;
    std::vector<std::string> sent;
};
class PlayButton : public ::testing::TestWithParam<TPlayButtonCase> {};

TEST_P(PlayButton, PlaysOrResumes)
{
    TCoreRig rig;
    rig.mpris.isRunning = true;
    rig.mpris.entries = GetParam().listlength;
    rig.mpris.state = GetParam().status;
    rig.core->remotePlayClick();
    EXPECT_EQ(rig.log, GetParam().sent);
}

INSTANTIATE_TEST_SUITE_P(Table, PlayButton,
                         ::testing::Values(TPlayButtonCase{0, RemoteStatus::stopped, {}},
                                           TPlayButtonCase{0, RemoteStatus::paused, {}},
                                           TPlayButtonCase{1, RemoteStatus::stopped, {"mpris.playcurrent"}},
                                           TPlayButtonCase{1, RemoteStatus::paused, {"mpris.pause"}},
                                           TPlayButtonCase{3, RemoteStatus::playing, {}}));

TEST(StopButton, Stops)
{
    TCoreRig rig;
    rig.core->remoteStopClick();
    EXPECT_THAT(rig.log, ElementsAre("mpris.stop"));
}

struct TVolChangeCase {
    bool windowvisible;
    bool boxvisible;
    bool sent;
};
class VolChange : public ::testing::TestWithParam<TVolChangeCase> {};

TEST_P(VolChange, SetsTheVolumeOnlyWhileWindowAndBoxShow)
{
    TCoreRig rig;
    rig.box.windowvisible = GetParam().windowvisible;
    rig.box.shown = GetParam().boxvisible;
    rig.core->remoteVolumeMoved(17);
    EXPECT_EQ(rig.log.size(), GetParam().sent ? 1U : 0U);
    if (GetParam().sent) {
        EXPECT_EQ(rig.mpris.vol, 7) << "17 of 255";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, VolChange,
                         ::testing::Values(TVolChangeCase{true, true, true}, TVolChangeCase{false, true, false},
                                           TVolChangeCase{true, false, false}, TVolChangeCase{false, false, false}));

// A station playing in the remote player, its box shown and the time display running.
struct TRemoteTimeRig : TCoreRig {
    TRemoteTimeRig()
    {
        core->playStation(addStation("Far Away", "http://a.example/x.pls", true));
        mpris.isRunning = true;
        log.clear();
    }
};

TEST(TimeDisplay, ShowsThePositionAndEnablesTheControls)
{
    TRemoteTimeRig rig;
    rig.mpris.state = RemoteStatus::playing;
    rig.mpris.positionMs = 3725500;
    rig.core->remoteTimeTick();
    EXPECT_EQ(rig.box.timelabel, "01:02:06");
    EXPECT_TRUE(rig.box.enabled);
    EXPECT_EQ(rig.box.playerName, "Audacious");
    EXPECT_EQ(rig.listener.status(), "Playing: Far Away");
}

TEST(TimeDisplay, PausedShowsTheTimeButLeavesTheStatusLine)
{
    TRemoteTimeRig rig;
    rig.mpris.state = RemoteStatus::paused;
    rig.mpris.positionMs = 360000000;
    rig.core->remoteTimeTick();
    EXPECT_EQ(rig.box.timelabel, "100:00:00");
    EXPECT_EQ(rig.listener.status(), "");
}

TEST(TimeDisplay, NoPositionSaysNotPlayingAndKeepsTheControlsDisabled)
{
    TRemoteTimeRig rig;
    rig.mpris.positionMs = -1;
    rig.core->remoteTimeTick();
    EXPECT_EQ(rig.box.timelabel, "Not playing");
    EXPECT_FALSE(rig.box.enabled);
}

// The remote player stops by itself after it played: the status line no longer says it plays.
TEST(TimeDisplay, StoppedAfterPlayingSaysNotPlayingInTheStatusLineToo)
{
    for (const long long position : {-1LL, 5000LL}) {
        TRemoteTimeRig rig;
        rig.mpris.state = RemoteStatus::playing;
        rig.mpris.positionMs = 1000;
        rig.core->remoteTimeTick();
        ASSERT_EQ(rig.core->nowPlaying().phase, PlaybackPhase::playing);
        rig.mpris.state = RemoteStatus::stopped;
        rig.mpris.positionMs = position;
        rig.core->remoteTimeTick();
        EXPECT_EQ(rig.listener.status(), "Not playing") << position;
        EXPECT_EQ(rig.core->nowPlaying().phase, PlaybackPhase::stopped) << position;
        rig.mpris.state = RemoteStatus::playing;
        rig.mpris.positionMs = 2000;
        rig.core->remoteTimeTick();
        EXPECT_EQ(rig.listener.status(), "Playing: Far Away") << position;
    }
}

TEST(TimeDisplay, HiddenBoxWithTheRemotePlayerRunningDoesNothing)
{
    TRemoteTimeRig rig;
    rig.box.shown = false;
    rig.box.timelabel = "x";
    rig.core->remoteTimeTick();
    EXPECT_EQ(rig.box.timelabel, "x");
    EXPECT_TRUE(rig.watime.running);
}

TEST(TimeDisplay, ToleratesThreeTicksWithoutTheRemotePlayerAndGivesUpOnTheFourth)
{
    TRemoteTimeRig rig;
    rig.mpris.positionMs = 1000;
    rig.core->remoteTimeTick();
    ASSERT_TRUE(rig.box.enabled);
    rig.listener.statuses.push_back("Playing: Far Away");
    rig.mpris.isRunning = false;
    for (int tick = 1; tick <= 3; ++tick) {
        rig.core->remoteTimeTick();
        EXPECT_EQ(rig.core->remoteMissingTicks(), tick);
        EXPECT_TRUE(rig.watime.running) << tick;
        EXPECT_TRUE(rig.box.enabled) << tick;
    }
    rig.core->remoteTimeTick();
    EXPECT_FALSE(rig.watime.running);
    EXPECT_FALSE(rig.box.enabled);
    EXPECT_EQ(rig.box.timelabel, "");
    EXPECT_EQ(rig.listener.status(), "");
}

TEST(TimeDisplay, ARunningTickResetsTheMissingCount)
{
    TRemoteTimeRig rig;
    rig.mpris.isRunning = false;
    rig.core->remoteTimeTick();
    rig.core->remoteTimeTick();
    rig.core->remoteTimeTick();
    rig.mpris.isRunning = true;
    rig.core->remoteTimeTick();
    EXPECT_EQ(rig.core->remoteMissingTicks(), 0);
    rig.mpris.isRunning = false;
    for (int tick = 0; tick < 3; ++tick)
        rig.core->remoteTimeTick();
    EXPECT_TRUE(rig.watime.running);
}
}
