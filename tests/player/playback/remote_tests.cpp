#include "tests/player/playback/rig.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace {
struct TVolumeCase {
    int volume;
    int slider;
};
class PlayWinampVolume : public ::testing::TestWithParam<TVolumeCase> {};

TEST_P(PlayWinampVolume, BelowTheFloorIsRaisedTo242)
{
    TPlaybackRig rig;
    rig.remote.isrunning = true;
    rig.remote.vol = GetParam().volume;
    rig.controller->playwinamp("http://a.example/x.pls");
    EXPECT_EQ(rig.remote.vol, GetParam().slider);
    EXPECT_EQ(rig.view.slider, GetParam().slider);
}

INSTANTIATE_TEST_SUITE_P(Table, PlayWinampVolume,
                         ::testing::Values(TVolumeCase{0, 242}, TVolumeCase{200, 242}, TVolumeCase{-1, 242},
                                           TVolumeCase{242, 242}, TVolumeCase{250, 250}, TVolumeCase{255, 255}));

TEST(PlayWinamp, HandsOverFromTheEmbeddedEnginesAndStartsTheTimeDisplay)
{
    TPlaybackRig rig;
    rig.view.panelvisible = true;
    rig.view.controlsenabled = true;
    rig.view.timelabel = "00:00:07";
    rig.controller->playfile(rig.addstation("Pls", "http://a.example/x.pls", true));
    EXPECT_THAT(rig.log,
                ElementsAre("media.close", "real.stop", "media.close", "real.stop",
                            "remote.start http://a.example/x.pls"));
    EXPECT_FALSE(rig.view.panelvisible);
    EXPECT_TRUE(rig.view.boxvisible);
    EXPECT_FALSE(rig.view.controlsenabled);
    EXPECT_EQ(rig.view.timelabel, "");
    EXPECT_EQ(rig.view.statusline(), "");
    EXPECT_TRUE(rig.watime.running);
    EXPECT_EQ(rig.controller->wamissing(), 0);
}

TEST(PlayWinamp, NotStartedWhenNotInstalled)
{
    TPlaybackRig rig(true, true, false);
    rig.controller->playwinamp("http://a.example/x.pls");
    EXPECT_TRUE(rig.log.empty());
}

struct TPlayButtonCase {
    int listlength;
    TRemoteStatus status;
    std::vector<std::string> sent;
};
class PlayButton : public ::testing::TestWithParam<TPlayButtonCase> {};

TEST_P(PlayButton, PlaysOrResumes)
{
    TPlaybackRig rig;
    rig.remote.isrunning = true;
    rig.remote.entries = GetParam().listlength;
    rig.remote.state = GetParam().status;
    rig.controller->winampplay();
    EXPECT_EQ(rig.log, GetParam().sent);
}

INSTANTIATE_TEST_SUITE_P(Table, PlayButton,
                         ::testing::Values(TPlayButtonCase{0, TRemoteStatus::stopped, {}},
                                           TPlayButtonCase{0, TRemoteStatus::paused, {}},
                                           TPlayButtonCase{1, TRemoteStatus::stopped, {"remote.play"}},
                                           TPlayButtonCase{1, TRemoteStatus::paused, {"remote.pause"}},
                                           TPlayButtonCase{3, TRemoteStatus::playing, {}}));

TEST(StopButton, Stops)
{
    TPlaybackRig rig;
    rig.controller->wastopbuttonClick();
    EXPECT_THAT(rig.log, ElementsAre("remote.stop"));
}

struct TVolChangeCase {
    bool windowvisible;
    bool boxvisible;
    bool sent;
};
class VolChange : public ::testing::TestWithParam<TVolChangeCase> {};

TEST_P(VolChange, SetsTheVolumeOnlyWhileWindowAndBoxShow)
{
    TPlaybackRig rig;
    rig.view.windowvisible = GetParam().windowvisible;
    rig.view.boxvisible = GetParam().boxvisible;
    rig.controller->volChange(17);
    EXPECT_EQ(rig.log.size(), GetParam().sent ? 1U : 0U);
    if (GetParam().sent) {
        EXPECT_EQ(rig.remote.vol, 17);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, VolChange,
                         ::testing::Values(TVolChangeCase{true, true, true}, TVolChangeCase{false, true, false},
                                           TVolChangeCase{true, false, false}, TVolChangeCase{false, false, false}));

// A station playing in the remote player, its box shown and the time display running.
struct TRemoteTimeRig : TPlaybackRig {
    TRemoteTimeRig()
    {
        controller->playfile(addstation("Far Away", "http://a.example/x.pls", true));
        remote.isrunning = true;
        log.clear();
    }
};

TEST(TimeDisplay, ShowsThePositionAndEnablesTheControls)
{
    TRemoteTimeRig rig;
    rig.remote.state = TRemoteStatus::playing;
    rig.remote.position = 3725500;
    rig.controller->watimeTimer();
    EXPECT_EQ(rig.view.timelabel, "01:02:06");
    EXPECT_TRUE(rig.view.controlsenabled);
    EXPECT_EQ(rig.view.statusline(), "Playing: Far Away");
}

TEST(TimeDisplay, PausedShowsTheTimeButLeavesTheStatusLine)
{
    TRemoteTimeRig rig;
    rig.remote.state = TRemoteStatus::paused;
    rig.remote.position = 360000000;
    rig.controller->watimeTimer();
    EXPECT_EQ(rig.view.timelabel, "100:00:00");
    EXPECT_EQ(rig.view.statusline(), "");
}

TEST(TimeDisplay, NoPositionSaysNotPlayingAndKeepsTheControlsDisabled)
{
    TRemoteTimeRig rig;
    rig.remote.position = -1;
    rig.controller->watimeTimer();
    EXPECT_EQ(rig.view.timelabel, "Not playing");
    EXPECT_FALSE(rig.view.controlsenabled);
}

TEST(TimeDisplay, HiddenBoxWithTheRemotePlayerRunningDoesNothing)
{
    TRemoteTimeRig rig;
    rig.view.boxvisible = false;
    rig.view.timelabel = "x";
    rig.controller->watimeTimer();
    EXPECT_EQ(rig.view.timelabel, "x");
    EXPECT_TRUE(rig.watime.running);
}

TEST(TimeDisplay, ToleratesThreeTicksWithoutTheRemotePlayerAndGivesUpOnTheFourth)
{
    TRemoteTimeRig rig;
    rig.remote.position = 1000;
    rig.controller->watimeTimer();
    ASSERT_TRUE(rig.view.controlsenabled);
    rig.view.statuslines.push_back("Playing: Far Away");
    rig.remote.isrunning = false;
    for (int tick = 1; tick <= 3; ++tick) {
        rig.controller->watimeTimer();
        EXPECT_EQ(rig.controller->wamissing(), tick);
        EXPECT_TRUE(rig.watime.running) << tick;
        EXPECT_TRUE(rig.view.controlsenabled) << tick;
    }
    rig.controller->watimeTimer();
    EXPECT_FALSE(rig.watime.running);
    EXPECT_FALSE(rig.view.controlsenabled);
    EXPECT_EQ(rig.view.timelabel, "");
    EXPECT_EQ(rig.view.statusline(), "");
}

TEST(TimeDisplay, ARunningTickResetsTheMissingCount)
{
    TRemoteTimeRig rig;
    rig.remote.isrunning = false;
    rig.controller->watimeTimer();
    rig.controller->watimeTimer();
    rig.controller->watimeTimer();
    rig.remote.isrunning = true;
    rig.controller->watimeTimer();
    EXPECT_EQ(rig.controller->wamissing(), 0);
    rig.remote.isrunning = false;
    for (int tick = 0; tick < 3; ++tick)
        rig.controller->watimeTimer();
    EXPECT_TRUE(rig.watime.running);
}
}
