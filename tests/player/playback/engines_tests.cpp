/*
 * Checks how the player core starts its engines, hands playback from one to another, and shuts
 * them down. Tests build a TCoreRig, act on its core or fire an engine callback, and then compare
 * the shared log and the state left in the fakes. Here mpv is the first engine, gstreamer the
 * second and mpris the remote player. Most effects are checked through the exact log, so an extra
 * command fails a test just as a missing or misplaced one does.
 */
#include "tests/player/playback/corerig.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace {
// The volume before the first play and the one expected after it. 95 is a floor and not a fixed
// level.
struct TVolumeCase {
    int before;
    int afterfirst;
};
class FirstPlayVolume : public ::testing::TestWithParam<TVolumeCase> {};

// The lift happens once for each engine in a core's life. The second play must leave 40 alone, or
// the user's own setting would be lost at every change of station.
TEST_P(FirstPlayVolume, FirstEngineIsLiftedTo95OnTheFirstPlayOnly)
{
    TCoreRig rig;
    rig.mpv.vol = GetParam().before;
    rig.core->playIn("mpv", "http://a.example/1");
    EXPECT_EQ(rig.mpv.vol, GetParam().afterfirst);
    rig.mpv.vol = 40;  // the user lowers it
    rig.core->playIn("mpv", "http://a.example/2");
    EXPECT_EQ(rig.mpv.vol, 40);
}

// Same rule for the other engine. The HTTP requests still pending after a .ram address are
// completed before the volume is read.
TEST_P(FirstPlayVolume, SecondEngineIsLiftedTo95OnTheFirstPlayOnly)
{
    TCoreRig rig;
    rig.gstreamer.vol = GetParam().before;
    rig.core->playIn("gstreamer", "http://a.example/1.ram");
    rig.http.completeAll();
    EXPECT_EQ(rig.gstreamer.vol, GetParam().afterfirst);
    rig.gstreamer.vol = 40;
    rig.core->playIn("gstreamer", "http://a.example/2.ram");
    rig.http.completeAll();
    EXPECT_EQ(rig.gstreamer.vol, 40);
}

// 94 and 95 sit on either side of the limit, and 100 shows that a louder engine is not turned
// down.
INSTANTIATE_TEST_SUITE_P(Table, FirstPlayVolume,
                         ::testing::Values(TVolumeCase{0, 95}, TVolumeCase{40, 95}, TVolumeCase{50, 95},
                                           TVolumeCase{94, 95}, TVolumeCase{95, 95}, TVolumeCase{100, 100}));

// The final volume cannot show the order of the two steps, so an engine that notes its volume at
// the moment of play is put in front of the fake.
TEST(FirstEngine, ItsVolumeIsCheckedBeforeTheAddressIsSet)
{
    TCoreRig rig;
    rig.mpv.vol = 40;
    // Not a level that the test sets, so it remains visible if play is never called.
    int volumeatplay = -1;
    rig.mpv.onBuffering = nullptr;
    // Volume calls go through to the inner fake, so the core's lift from 40 to 95 is what play
    // later reads.
    struct TWatch final : IPlaybackEngine {
        int* seen;
        FakeEngine& inner;
        TWatch(int* s, FakeEngine& m) : seen(s), inner(m) {}
        EngineCapabilities capabilities() const override { return {.drawsVideo = true}; }
        void play(const std::string& url) override
        {
            *seen = inner.vol;
            inner.play(url);
        }
        void stop() override {}
        void setVisible(bool) override {}
        bool isVisible() const override { return true; }
        int volume() const override { return inner.vol; }
        void setVolume(int v) override { inner.vol = v; }
    } watch(&volumeatplay, rig.mpv);
    // A second core beside the rig's own, given the watching engine as mpv. It is declared after
    // the watch and so is destroyed before it, which matters because it was handed the watch's
    // address.
    PlayerCore core(rig.ports(), {{"mpv", &watch}, {"mpris", &rig.mpris}}, rig.table, rig.list);
    core.playIn("mpv", "http://a.example/1");
    EXPECT_EQ(volumeatplay, 95);
}

// The message is the only entry: with the wanted engine missing, the other engines are not
// stopped.
TEST(FirstEngine, MissingGivesItsMessage)
{
    TCoreRig rig(false, true, true);
    rig.core->playIn("mpv", "http://a.example/1");
    EXPECT_THAT(rig.log, ElementsAre("message The built-in player (libmpv) is not present"));
}

// The other engines are silenced before the new one plays, so two streams do not sound at once.
// The remote player is told to stop before it is told to quit.
TEST(FirstEngine, TakingOverHidesTheSecondAndClosesTheRemotePlayer)
{
    TCoreRig rig;
    rig.box.shown = true;
    rig.watime.running = true;
    rig.mpris.isRunning = true;
    rig.core->playIn("mpv", "http://a.example/1");
    EXPECT_THAT(rig.log, ElementsAre("gstreamer.stop", "mpris.stop", "mpris.quit", "mpv.play http://a.example/1"));
    EXPECT_FALSE(rig.gstreamer.visible);
    EXPECT_TRUE(rig.mpv.visible);
    EXPECT_FALSE(rig.box.shown);
    EXPECT_FALSE(rig.watime.running);
}

// The box and the time display are cleared even though the player has gone; only the commands to
// it are left out.
TEST(FirstEngine, ARemotePlayerNoLongerRunningIsNotSentAnything)
{
    TCoreRig rig;
    rig.box.shown = true;
    rig.watime.running = true;
    rig.core->playIn("mpv", "http://a.example/1");
    EXPECT_THAT(rig.log, ElementsAre("gstreamer.stop", "mpv.play http://a.example/1"));
    EXPECT_FALSE(rig.box.shown);
    EXPECT_FALSE(rig.watime.running);
}

TEST(SecondEngine, TakingOverClosesAndHidesTheFirst)
{
    TCoreRig rig;
    rig.box.shown = true;
    rig.mpris.isRunning = true;
    rig.core->playIn("gstreamer", "http://a.example/1.rm");
    EXPECT_THAT(rig.log, ElementsAre("mpv.stop", "mpris.stop", "mpris.quit", "gstreamer.play http://a.example/1.rm"));
    EXPECT_FALSE(rig.mpv.visible);
    EXPECT_TRUE(rig.gstreamer.visible);
    EXPECT_FALSE(rig.box.shown);
}

// Below 100 the status shows the percentage; at 100 it changes to the station's name.
struct TBufferingCase {
    int percent;
    const char* text;
};
class SecondEngineBuffering : public ::testing::TestWithParam<TBufferingCase> {};

// Starts from a station and not a bare address, because the text at 100 percent needs the name
// "Real One".
TEST_P(SecondEngineBuffering, ShowsPercentOrPlaying)
{
    TCoreRig rig;
    rig.core->playStation(rig.addStation("Real One", "http://a.example/1.ram"));
    rig.gstreamer.onBuffering(GetParam().percent);
    EXPECT_EQ(rig.listener.status(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Table, SecondEngineBuffering,
                         ::testing::Values(TBufferingCase{0, "Buffering: 0%"}, TBufferingCase{5, "Buffering: 5%"},
                                           TBufferingCase{99, "Buffering: 99%"},
                                           TBufferingCase{100, "Playing: Real One"}));

// Without it, a PLS address goes to the first engine (a rule of the routing table).
TEST(SecondEngine, MissingResolvesPlsAndOtherwiseGivesItsMessage)
{
    TCoreRig rig(true, false, false);
    rig.core->playIn("gstreamer", "http://a.example/x.ram");
    EXPECT_EQ(rig.log.back(), "message The GStreamer player is not present");
    // The status line ends with it; nothing stays connecting.
    EXPECT_EQ(rig.listener.status(), "The GStreamer player is not present");
    EXPECT_EQ(rig.core->nowPlaying().phase, PlaybackPhase::stopped);
    // playIn insists on the named engine, while playAddress lets the routing choose. The list is
    // fetched first, so mpv receives the stream named in it and not the address of the list.
    rig.core->playAddress("http://a.example/list.PLS");
    rig.http.completeAll();
    EXPECT_EQ(rig.log.back(), "mpv.play http://first.example/stream.mp3");
}

// One start-up: which embedded engines exist, which notices are already silenced, how the user
// answers, and what must be shown and stored afterwards.
struct TNoticeCase {
    bool mpv;
    bool gstreamer;
    SilencedNotices before;
    TNoticeAnswer answer;
    std::vector<std::string> notices;
    SilencedNotices after;
};
class ComponentNotices : public ::testing::TestWithParam<TNoticeCase> {};

// startEngines changes the settings passed to it, so they are compared after the call. The whole
// log is compared too, which proves that a silenced notice leaves no entry. The remote player is
// absent in all rows and causes no notice.
TEST_P(ComponentNotices, ShownForMissingEnginesUnlessSilenced)
{
    const auto& c = GetParam();
    TCoreRig rig(c.mpv, c.gstreamer, false);
    rig.notices.answer = c.answer;
    SilencedNotices settings = c.before;
    rig.core->startEngines(settings);
    EXPECT_EQ(rig.log, c.notices);
    EXPECT_EQ(settings, c.after);
}

const std::string mpnotice = "notice This program requires the built-in player (libmpv)";
// The "+link" ending marks a notice that offers a download link; the one for mpv has none.
const std::string ranotice = "notice This program requires the GStreamer player +link";

// Silencing works for each engine by itself: with "mpv" already stored and both engines missing,
// only the GStreamer notice appears and the stored set stays the same.
INSTANTIATE_TEST_SUITE_P(
    Table, ComponentNotices,
    ::testing::Values(TNoticeCase{true, true, {}, {}, {}, {}}, TNoticeCase{false, true, {}, {}, {mpnotice}, {}},
                      TNoticeCase{true, false, {}, {}, {ranotice}, {}},
                      TNoticeCase{false, false, {}, {true, false}, {mpnotice, ranotice}, {}},
                      TNoticeCase{false, false, {}, {true, true}, {mpnotice, ranotice}, {"mpv", "gstreamer"}},
                      // the close box ignores the check box
                      TNoticeCase{false, false, {}, {false, true}, {mpnotice, ranotice}, {}},
                      TNoticeCase{false, false, {"mpv"}, {}, {ranotice}, {"mpv"}},
                      TNoticeCase{false, false, {"gstreamer"}, {}, {mpnotice}, {"gstreamer"}}));

TEST(StartEngines, TheFirstEngineShowsAndTheSecondHides)
{
    TCoreRig rig;
    SilencedNotices settings;
    rig.core->startEngines(settings);
    EXPECT_TRUE(rig.mpv.visible);
    EXPECT_FALSE(rig.gstreamer.visible);
    EXPECT_FALSE(rig.box.shown);

    // With mpv missing, the second engine takes the visible place. It is hidden beforehand, so
    // only startEngines can have shown it.
    TCoreRig onlyreal(false, true, false);
    onlyreal.gstreamer.visible = false;
    settings = {"mpv", "gstreamer"};
    onlyreal.core->startEngines(settings);
    EXPECT_TRUE(onlyreal.gstreamer.visible);
}

// At first the player does not seem to be running and the box stays hidden. When its answers
// arrive, the callback must give the same result as finding it at start-up: volume 39 raised to
// 95, slider at 242.
TEST(StartEngines, ARemotePlayerWhoseFirstAnswersComeLaterIsFoundAsAtStartUp)
{
    TCoreRig rig;
    rig.mpris.vol = 39;
    SilencedNotices settings;
    rig.core->startEngines(settings);
    EXPECT_FALSE(rig.box.shown);
    ASSERT_TRUE(rig.mpris.onFirstAnswers);
    rig.mpris.isRunning = true;
    rig.mpris.onFirstAnswers();
    EXPECT_TRUE(rig.box.shown);
    EXPECT_FALSE(rig.mpv.visible);
    EXPECT_EQ(rig.box.slider, 242);
    EXPECT_EQ(rig.mpris.vol, 95);
    EXPECT_FALSE(rig.watime.running);
}

// Each pass leaves exactly one reason to do nothing: either the player runs but mpv was already
// chosen, or nothing was chosen but the player is not running.
TEST(StartEngines, LaterFirstAnswersChangeNothingOnceAnEngineWasChosenOrThePlayerIsNotRunning)
{
    for (const bool chosen : {true, false}) {
        TCoreRig rig;
        SilencedNotices settings;
        rig.core->startEngines(settings);
        ASSERT_TRUE(rig.mpris.onFirstAnswers);
        if (chosen)
            rig.core->playIn("mpv", "http://a.example/1");
        rig.mpris.isRunning = chosen;
        // Taken after playIn has written its entries, so the comparison sees only what the
        // callback does.
        const auto before = rig.log;
        rig.mpris.onFirstAnswers();
        EXPECT_FALSE(rig.box.shown) << chosen;
        EXPECT_TRUE(rig.mpv.visible) << chosen;
        EXPECT_EQ(rig.log, before) << chosen;
    }
}

// The remote player's volume in percent; the slider's position of 255.
struct TStartVolumeCase {
    int volume;
    int slider;
    int after;
    // Whether a volume command is expected in the log; at 95 or above none is sent.
    bool raised;
};
class StartWithRemoteRunning : public ::testing::TestWithParam<TStartVolumeCase> {};

// The slider must show the volume after the raise, not the one found. From 94 it stands at 242,
// the same as from 95.
TEST_P(StartWithRemoteRunning, RaisesItsVolumeAndShowsTheBox)
{
    TCoreRig rig;
    rig.mpris.isRunning = true;
    rig.mpris.vol = GetParam().volume;
    SilencedNotices settings;
    rig.core->startEngines(settings);
    EXPECT_EQ(rig.box.slider, GetParam().slider);
    EXPECT_EQ(rig.mpris.vol, GetParam().after);
    EXPECT_EQ(rig.log.size(), GetParam().raised ? 1U : 0U);
    EXPECT_TRUE(rig.box.shown);
    EXPECT_FALSE(rig.mpv.visible);
    EXPECT_FALSE(rig.watime.running) << "the time display starts only with a station";
}

// The slider is the percentage scaled to 255 and rounded to the nearest step: 95 gives 242.25, so
// 242, and 98 gives 249.9, so 250.
INSTANTIATE_TEST_SUITE_P(Table, StartWithRemoteRunning,
                         ::testing::Values(TStartVolumeCase{39, 242, 95, true}, TStartVolumeCase{94, 242, 95, true},
                                           TStartVolumeCase{95, 242, 95, false}, TStartVolumeCase{98, 250, 98, false}));

// Being installed is not enough to enable the box: its controls stay off and its time empty while
// nothing has been played.
TEST(DetectWinamp, DisablesTheControlsAndEmptiesTheTime)
{
    TCoreRig rig;
    EXPECT_TRUE(rig.core->remotePlayerInstalled());
    EXPECT_FALSE(rig.box.enabled);
    EXPECT_EQ(rig.box.timelabel, "");
    TCoreRig without(true, true, false);
    EXPECT_FALSE(without.core->remotePlayerInstalled());
}

// Each embedded engine gets a delay after its stop, before the next one is handled. The buffering
// callbacks must be empty afterwards, so that a late event cannot call into a core that has shut
// down.
TEST(Shutdown, ClosesStopsAndEndsTheRemotePlayerInOrder)
{
    TCoreRig rig;
    rig.box.shown = true;
    rig.mpris.isRunning = true;
    rig.core->shutdown();
    EXPECT_THAT(rig.log, ElementsAre("mpv.stop", "delay 5", "gstreamer.stop", "delay 5", "mpris.stop", "mpris.quit"));
    EXPECT_FALSE(rig.mpv.onBuffering);
    EXPECT_FALSE(rig.gstreamer.onBuffering);
}

// The box is never shown here, so the running player is not treated as the program's own to close.
// With no embedded engines there are no stops or delays either, and the log stays empty.
TEST(Shutdown, LeavesARemotePlayerWhoseBoxIsHidden)
{
    TCoreRig rig(false, false, true);
    rig.mpris.isRunning = true;
    rig.core->shutdown();
    EXPECT_TRUE(rig.log.empty());
}
}
