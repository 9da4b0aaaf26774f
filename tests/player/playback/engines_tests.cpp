#include "tests/player/playback/corerig.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace {
struct TVolumeCase {
    int before;
    int afterfirst;
};
class FirstPlayVolume : public ::testing::TestWithParam<TVolumeCase> {};

TEST_P(FirstPlayVolume, FirstEngineIsLiftedTo95OnTheFirstPlayOnly)
{
    TCoreRig rig;
    rig.media.vol = GetParam().before;
    rig.core->playMediaPlayer("http://a.example/1");
    EXPECT_EQ(rig.media.vol, GetParam().afterfirst);
    rig.media.vol = 40;  // the user lowers it
    rig.core->playMediaPlayer("http://a.example/2");
    EXPECT_EQ(rig.media.vol, 40);
}

TEST_P(FirstPlayVolume, SecondEngineIsLiftedTo95OnTheFirstPlayOnly)
{
    TCoreRig rig;
    rig.real.vol = GetParam().before;
    rig.core->playRealAudio("http://a.example/1.ram", false);
    EXPECT_EQ(rig.real.vol, GetParam().afterfirst);
    rig.real.vol = 40;
    rig.core->playRealAudio("http://a.example/2.ram", false);
    EXPECT_EQ(rig.real.vol, 40);
}

INSTANTIATE_TEST_SUITE_P(Table, FirstPlayVolume,
                         ::testing::Values(TVolumeCase{0, 95}, TVolumeCase{40, 95}, TVolumeCase{50, 95},
                                           TVolumeCase{94, 95}, TVolumeCase{95, 95}, TVolumeCase{100, 100}));

TEST(FirstEngine, ItsVolumeIsCheckedBeforeTheAddressIsSet)
{
    TCoreRig rig;
    rig.media.vol = 40;
    int volumeatplay = -1;
    rig.media.onbuffering = nullptr;
    struct TWatch final : IMediaEngine {
        int* seen;
        TFakeMedia& inner;
        TWatch(int* s, TFakeMedia& m) : seen(s), inner(m) {}
        void play(const std::string& url) override
        {
            *seen = inner.vol;
            inner.play(url);
        }
        void close() override {}
        void setvisible(bool) override {}
        bool isvisible() const override { return true; }
        int volume() const override { return inner.vol; }
        void setvolume(int v) override { inner.vol = v; }
    } watch(&volumeatplay, rig.media);
    TPlayerCore core({&watch, nullptr, rig.remote, rig.notices, rig.box, rig.panel, rig.watime, rig.downloads},
                     rig.table, rig.list);
    core.playMediaPlayer("http://a.example/1");
    EXPECT_EQ(volumeatplay, 95);
}

TEST(FirstEngine, MissingGivesItsMessage)
{
    TCoreRig rig(false, true, true);
    rig.core->playMediaPlayer("http://a.example/1");
    EXPECT_THAT(rig.log, ElementsAre("message Windows Media Player not present"));
}

TEST(FirstEngine, TakingOverHidesTheSecondAndClosesTheRemotePlayer)
{
    TCoreRig rig;
    rig.box.shown = true;
    rig.watime.running = true;
    rig.remote.isrunning = true;
    rig.core->playMediaPlayer("http://a.example/1");
    EXPECT_THAT(rig.log, ElementsAre("real.stop", "remote.stop", "remote.close", "media.play http://a.example/1"));
    EXPECT_FALSE(rig.real.visible);
    EXPECT_TRUE(rig.media.visible);
    EXPECT_FALSE(rig.box.shown);
    EXPECT_FALSE(rig.watime.running);
}

TEST(FirstEngine, ARemotePlayerNoLongerRunningIsNotSentAnything)
{
    TCoreRig rig;
    rig.box.shown = true;
    rig.watime.running = true;
    rig.core->playMediaPlayer("http://a.example/1");
    EXPECT_THAT(rig.log, ElementsAre("real.stop", "media.play http://a.example/1"));
    EXPECT_FALSE(rig.box.shown);
    EXPECT_FALSE(rig.watime.running);
}

TEST(SecondEngine, TakingOverClosesAndHidesTheFirst)
{
    TCoreRig rig;
    rig.box.shown = true;
    rig.remote.isrunning = true;
    rig.core->playRealAudio("http://a.example/1.ram", true);
    EXPECT_THAT(rig.log, ElementsAre("media.close", "remote.stop", "remote.close", "real.play http://a.example/1.ram"));
    EXPECT_FALSE(rig.media.visible);
    EXPECT_TRUE(rig.real.visible);
    EXPECT_FALSE(rig.box.shown);
}

struct TBufferingCase {
    int percent;
    const char* text;
};
class SecondEngineBuffering : public ::testing::TestWithParam<TBufferingCase> {};

TEST_P(SecondEngineBuffering, ShowsPercentOrPlaying)
{
    TCoreRig rig;
    rig.core->playfile(rig.addstation("Real One", "http://a.example/1.ram"));
    rig.real.onbuffering(GetParam().percent);
    EXPECT_EQ(rig.listener.status(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Table, SecondEngineBuffering,
                         ::testing::Values(TBufferingCase{0, "Buffering: 0%"}, TBufferingCase{5, "Buffering: 5%"},
                                           TBufferingCase{99, "Buffering: 99%"},
                                           TBufferingCase{100, "Playing: Real One"}));

TEST(SecondEngine, MissingResolvesPlsAndOtherwiseGivesItsMessage)
{
    TCoreRig rig(true, false, false);
    rig.core->playRealAudio("http://a.example/x.ram", false);
    EXPECT_EQ(rig.log.back(), "message RealPlayer not present");
    rig.core->playRealAudio("http://a.example/list.PLS?id=3", false);
    EXPECT_EQ(rig.log.back(), "media.play http://first.example/stream.mp3");
}

struct TNoticeCase {
    bool media;
    bool real;
    TNoticeSettings before;
    TNoticeAnswer answer;
    std::vector<std::string> notices;
    TNoticeSettings after;
};
class ComponentNotices : public ::testing::TestWithParam<TNoticeCase> {};

TEST_P(ComponentNotices, ShownForMissingEnginesUnlessSilenced)
{
    const auto& c = GetParam();
    TCoreRig rig(c.media, c.real, false);
    rig.notices.answer = c.answer;
    TNoticeSettings settings = c.before;
    rig.core->startengines(settings);
    EXPECT_EQ(rig.log, c.notices);
    EXPECT_EQ(settings.noramsg, c.after.noramsg);
    EXPECT_EQ(settings.nompmsg, c.after.nompmsg);
}

const std::string mpnotice = "notice This program requires Windows Media Player";
const std::string ranotice = "notice This program requires that RealPlayer is installed +link";

INSTANTIATE_TEST_SUITE_P(
    Table, ComponentNotices,
    ::testing::Values(TNoticeCase{true, true, {}, {}, {}, {}}, TNoticeCase{false, true, {}, {}, {mpnotice}, {}},
                      TNoticeCase{true, false, {}, {}, {ranotice}, {}},
                      TNoticeCase{false, false, {}, {true, false}, {mpnotice, ranotice}, {}},
                      TNoticeCase{false, false, {}, {true, true}, {mpnotice, ranotice}, {true, true}},
                      // the close box ignores the check box
                      TNoticeCase{false, false, {}, {false, true}, {mpnotice, ranotice}, {}},
                      TNoticeCase{false, false, {false, true}, {}, {ranotice}, {false, true}},
                      TNoticeCase{false, false, {true, false}, {}, {mpnotice}, {true, false}}));

TEST(StartEngines, TheFirstEngineShowsAndTheSecondHides)
{
    TCoreRig rig;
    TNoticeSettings settings;
    rig.core->startengines(settings);
    EXPECT_TRUE(rig.media.visible);
    EXPECT_FALSE(rig.real.visible);
    EXPECT_FALSE(rig.box.shown);

    TCoreRig onlyreal(false, true, false);
    onlyreal.real.visible = false;
    settings = {true, true};
    onlyreal.core->startengines(settings);
    EXPECT_TRUE(onlyreal.real.visible);
}

TEST(StartEngines, ARemotePlayerWhoseFirstAnswersComeLaterIsFoundAsAtStartUp)
{
    TCoreRig rig;
    rig.remote.vol = 100;
    TNoticeSettings settings;
    rig.core->startengines(settings);
    EXPECT_FALSE(rig.box.shown);
    ASSERT_TRUE(rig.remote.onfirstanswers);
    rig.remote.isrunning = true;
    rig.remote.onfirstanswers();
    EXPECT_TRUE(rig.box.shown);
    EXPECT_FALSE(rig.media.visible);
    EXPECT_EQ(rig.box.slider, 242);
    EXPECT_EQ(rig.remote.vol, 242);
    EXPECT_FALSE(rig.watime.running);
}

TEST(StartEngines, LaterFirstAnswersChangeNothingOnceAnEngineWasChosenOrThePlayerIsNotRunning)
{
    for (const bool chosen : {true, false}) {
        TCoreRig rig;
        TNoticeSettings settings;
        rig.core->startengines(settings);
        ASSERT_TRUE(rig.remote.onfirstanswers);
        if (chosen)
            rig.core->playMediaPlayer("http://a.example/1");
        rig.remote.isrunning = chosen;
        const auto before = rig.log;
        rig.remote.onfirstanswers();
        EXPECT_FALSE(rig.box.shown) << chosen;
        EXPECT_TRUE(rig.media.visible) << chosen;
        EXPECT_EQ(rig.log, before) << chosen;
    }
}

struct TStartVolumeCase {
    int volume;
    int slider;
    bool raised;
};
class StartWithRemoteRunning : public ::testing::TestWithParam<TStartVolumeCase> {};

TEST_P(StartWithRemoteRunning, RaisesItsVolumeAndShowsTheBox)
{
    TCoreRig rig;
    rig.remote.isrunning = true;
    rig.remote.vol = GetParam().volume;
    TNoticeSettings settings;
    rig.core->startengines(settings);
    EXPECT_EQ(rig.box.slider, GetParam().slider);
    EXPECT_EQ(rig.remote.vol, GetParam().slider);
    EXPECT_EQ(rig.log.size(), GetParam().raised ? 1U : 0U);
    EXPECT_TRUE(rig.box.shown);
    EXPECT_FALSE(rig.media.visible);
    EXPECT_FALSE(rig.watime.running) << "the time display starts only with a station";
}

INSTANTIATE_TEST_SUITE_P(Table, StartWithRemoteRunning,
                         ::testing::Values(TStartVolumeCase{100, 242, true}, TStartVolumeCase{241, 242, true},
                                           TStartVolumeCase{242, 242, false}, TStartVolumeCase{250, 250, false}));

TEST(DetectWinamp, DisablesTheControlsAndEmptiesTheTime)
{
    TCoreRig rig;
    EXPECT_TRUE(rig.core->wainstalled());
    EXPECT_FALSE(rig.box.enabled);
    EXPECT_EQ(rig.box.timelabel, "");
    TCoreRig without(true, true, false);
    EXPECT_FALSE(without.core->wainstalled());
}

TEST(Shutdown, ClosesStopsAndEndsTheRemotePlayerInOrder)
{
    TCoreRig rig;
    rig.box.shown = true;
    rig.remote.isrunning = true;
    rig.core->shutdown();
    EXPECT_THAT(rig.log,
                ElementsAre("media.close", "delay 5", "real.stop", "delay 5", "remote.stop", "remote.close",
                            "disconnect"));
    EXPECT_FALSE(rig.media.onbuffering);
    EXPECT_FALSE(rig.real.onbuffering);
}

TEST(Shutdown, LeavesARemotePlayerWhoseBoxIsHidden)
{
    TCoreRig rig(false, false, true);
    rig.remote.isrunning = true;
    rig.core->shutdown();
    EXPECT_THAT(rig.log, ElementsAre("disconnect"));
}
}
