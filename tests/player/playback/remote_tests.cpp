#include "tests/player/playback/corerig.h"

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
    TCoreRig rig;
    rig.remote.isrunning = true;
    rig.remote.vol = GetParam().volume;
    rig.core->playwinamp("http://a.example/x.pls");
    EXPECT_EQ(rig.remote.vol, GetParam().slider);
    EXPECT_EQ(rig.box.slider, GetParam().slider);
}

INSTANTIATE_TEST_SUITE_P(Table, PlayWinampVolume,
                         ::testing::Values(TVolumeCase{0, 242}, TVolumeCase{200, 242}, TVolumeCase{-1, 242},
                                           TVolumeCase{242, 242}, TVolumeCase{250, 250}, TVolumeCase{255, 255}));

TEST(PlayWinamp, HandsOverFromTheEmbeddedEnginesAndStartsTheTimeDisplay)
{
    TCoreRig rig;
    rig.panel.shown = true;
    rig.box.enabled = true;
    rig.box.timelabel = "00:00:07";
    rig.core->playfile(rig.addstation("Pls", "http://a.example/x.pls", true));
    EXPECT_THAT(withoutstops(rig.log), ElementsAre("remote.start http://a.example/x.pls"));
    EXPECT_EQ(rig.log.back(), "remote.start http://a.example/x.pls");
    EXPECT_EQ(stopsof(rig.log), (std::set<std::string>{"media.close", "real.stop"}));
    EXPECT_FALSE(rig.panel.shown);
    EXPECT_TRUE(rig.box.shown);
    EXPECT_FALSE(rig.box.enabled);
    EXPECT_EQ(rig.box.timelabel, "");
    EXPECT_EQ(rig.listener.status(), "");
    EXPECT_TRUE(rig.watime.running);
    EXPECT_EQ(rig.core->wamissing(), 0);
}

TEST(PlayWinamp, NotStartedWhenNotInstalled)
{
    TCoreRig rig(true, true, false);
    rig.core->playwinamp("http://a.example/x.pls");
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
    TCoreRig rig;
    rig.remote.isrunning = true;
    rig.remote.entries = GetParam().listlength;
    rig.remote.state = GetParam().status;
    rig.core->winampplay();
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
    TCoreRig rig;
    rig.core->wastopbuttonClick();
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
    TCoreRig rig;
    rig.box.windowvisible = GetParam().windowvisible;
    rig.box.shown = GetParam().boxvisible;
    rig.core->volChange(17);
    EXPECT_EQ(rig.log.size(), GetParam().sent ? 1U : 0U);
    if (GetParam().sent) {
        EXPECT_EQ(rig.remote.vol, 17);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, VolChange,
                         ::testing::Values(TVolChangeCase{true, true, true}, TVolChangeCase{false, true, false},
                                           TVolChangeCase{true, false, false}, TVolChangeCase{false, false, false}));

// A station playing in the remote player, its box shown and the time display running.
struct TRemoteTimeRig : TCoreRig {
    TRemoteTimeRig()
    {
        core->playfile(addstation("Far Away", "http://a.example/x.pls", true));
        remote.isrunning = true;
        log.clear();
    }
};

TEST(TimeDisplay, ShowsThePositionAndEnablesTheControls)
{
    TRemoteTimeRig rig;
    rig.remote.state = TRemoteStatus::playing;
    rig.remote.position = 3725500;
    rig.core->watimeTimer();
    EXPECT_EQ(rig.box.timelabel, "01:02:06");
    EXPECT_TRUE(rig.box.enabled);
    EXPECT_EQ(rig.listener.status(), "Playing: Far Away");
}

TEST(TimeDisplay, PausedShowsTheTimeButLeavesTheStatusLine)
{
    TRemoteTimeRig rig;
    rig.remote.state = TRemoteStatus::paused;
    rig.remote.position = 360000000;
    rig.core->watimeTimer();
    EXPECT_EQ(rig.box.timelabel, "100:00:00");
    EXPECT_EQ(rig.listener.status(), "");
}

TEST(TimeDisplay, NoPositionSaysNotPlayingAndKeepsTheControlsDisabled)
{
    TRemoteTimeRig rig;
    rig.remote.position = -1;
    rig.core->watimeTimer();
    EXPECT_EQ(rig.box.timelabel, "Not playing");
    EXPECT_FALSE(rig.box.enabled);
}

TEST(TimeDisplay, HiddenBoxWithTheRemotePlayerRunningDoesNothing)
{
    TRemoteTimeRig rig;
    rig.box.shown = false;
    rig.box.timelabel = "x";
    rig.core->watimeTimer();
    EXPECT_EQ(rig.box.timelabel, "x");
    EXPECT_TRUE(rig.watime.running);
}

TEST(TimeDisplay, ToleratesThreeTicksWithoutTheRemotePlayerAndGivesUpOnTheFourth)
{
    TRemoteTimeRig rig;
    rig.remote.position = 1000;
    rig.core->watimeTimer();
    ASSERT_TRUE(rig.box.enabled);
    rig.listener.statuses.push_back("Playing: Far Away");
    rig.remote.isrunning = false;
    for (int tick = 1; tick <= 3; ++tick) {
        rig.core->watimeTimer();
        EXPECT_EQ(rig.core->wamissing(), tick);
        EXPECT_TRUE(rig.watime.running) << tick;
        EXPECT_TRUE(rig.box.enabled) << tick;
    }
    rig.core->watimeTimer();
    EXPECT_FALSE(rig.watime.running);
    EXPECT_FALSE(rig.box.enabled);
    EXPECT_EQ(rig.box.timelabel, "");
    EXPECT_EQ(rig.listener.status(), "");
}

TEST(TimeDisplay, ARunningTickResetsTheMissingCount)
{
    TRemoteTimeRig rig;
    rig.remote.isrunning = false;
    rig.core->watimeTimer();
    rig.core->watimeTimer();
    rig.core->watimeTimer();
    rig.remote.isrunning = true;
    rig.core->watimeTimer();
    EXPECT_EQ(rig.core->wamissing(), 0);
    rig.remote.isrunning = false;
    for (int tick = 0; tick < 3; ++tick)
        rig.core->watimeTimer();
    EXPECT_TRUE(rig.watime.running);
}
}
