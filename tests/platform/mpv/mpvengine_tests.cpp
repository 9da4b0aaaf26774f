/*
 * Checks the playback engine built on libmpv with streams from a loopback HTTP server. The fixture
 * shows a panel with a drawing surface, creates the engine on that surface and turns its buffering
 * reports into a list of starts and ends. A test plays an address and waits until the list, or
 * another callback it has set, holds what is expected. Drawing into a real X11 window is tested
 * apart, through a disabled test that another one asks to have run.
 */
#include "platform/mpv/mpvengine.h"
#include "player/playback/enginetable.h"
#include "tests/support/loopbackmedia.h"
#include "tests/support/enginechecks.h"
#include "tests/support/citests.h"
#include "tests/support/streamtitlechecks.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr int eventtimeoutms = 30000;

class MpvEngine : public ::testing::Test {
protected:
    // The surface is shown before the engine is created on it. The buffering callback is in place
    // before a test can call play(), so the first start is not missed.
    void SetUp() override
    {
        TARN_REQUIRE_COMPONENT(Fmedia->ready(), "ffmpeg and a loopback HTTP server");
        showpanelwithsurface(Fpanel, Fsurface);
        Fengine = createMpvEngine(&Fsurface, MpvOptions{"null", ""});
        TARN_REQUIRE_COMPONENT(Fengine != nullptr, "libmpv");
        // Reduces a report to true for a start and false for an end: playbackRuns is the value
        // that stands for running playback. Each report adds an entry, so a second percentage
        // within one buffering phase would show up as an extra start.
        Fengine->onBuffering = [this](int percent) { Fevents.push_back(percent != playbackRuns); };
    }

    // Waits until the engine has reported the given events, in order, and no more.
    ::testing::AssertionResult waitforevents(const std::vector<bool>& expected)
    {
        (void)QTest::qWaitFor([&] { return Fevents.size() >= expected.size(); }, eventtimeoutms);
        // The comparison decides, not the wait, whose result is dropped on purpose. After a
        // timeout the events that did come are listed in the failure.
        if (Fevents == expected)
            return ::testing::AssertionSuccess();
        auto failure = ::testing::AssertionFailure() << "events:";
        for (bool start : Fevents)
            failure << (start ? " start" : " end");
        return failure;
    }

    static void SetUpTestSuite() { Fmedia = std::make_unique<TLoopbackMedia>(); }
    static void TearDownTestSuite() { Fmedia.reset(); }

    static std::unique_ptr<TLoopbackMedia> Fmedia;
    QWidget Fpanel;
    // A child of the panel, yet a member of its own. Being declared later it is destroyed first
    // and leaves its parent, so the panel does not delete it a second time.
    QWidget Fsurface{&Fpanel};
    std::unique_ptr<::MpvEngine> Fengine;
    std::vector<bool> Fevents;
};

std::unique_ptr<TLoopbackMedia> MpvEngine::Fmedia;

class MpvEnginePlays : public MpvEngine, public ::testing::WithParamInterface<const char*> {};

TEST_P(MpvEnginePlays, BufferingStartsThenEndsWhenPlaybackRuns)
{
    Fengine->play(Fmedia->url(GetParam()));
    EXPECT_TRUE(waitforevents({true, false}));
    EXPECT_FALSE(Fengine->idle());
}

INSTANTIATE_TEST_SUITE_P(Streams, MpvEnginePlays, ::testing::Values("tone.mp3", "tone.ogg", "paced/tone.mp3"));

TEST_F(MpvEngine, AStalledStreamBuffersAgainAndPlaysOn)
{
    Fengine->play(Fmedia->url("stalled/tone.mp3"));
    // The stall in mid-stream has to appear as a second pair, without a new call of play().
    EXPECT_TRUE(waitforevents({true, false, true, false}));
}

TEST_F(MpvEngine, AnotherAddressStartsBufferingAgain)
{
    Fengine->play(Fmedia->url("paced/tone.mp3"));
    ASSERT_TRUE(waitforevents({true, false}));
    Fengine->play(Fmedia->url("tone.ogg"));
    // The list is not cleared between the two addresses, so it holds the pairs of both.
    EXPECT_TRUE(waitforevents({true, false, true, false}));
}

TEST_F(MpvEngine, StopLeavesNothingPlaying)
{
    Fengine->play(Fmedia->url("paced/tone.mp3"));
    ASSERT_TRUE(waitforevents({true, false}));
    Fengine->stop();
    EXPECT_TRUE(QTest::qWaitFor([this] { return Fengine->idle(); }, eventtimeoutms));
    // The pair from playing is all there is: stopping must not be reported as buffering.
    EXPECT_EQ(Fevents.size(), 2u);
}

TEST_F(MpvEngine, IsWhatItsRowOfTheEngineTableSays)
{
    EXPECT_EQ(Fengine->capabilities(), findEngine("mpv")->capabilities);
    EXPECT_EQ(Fengine->remotePlayer(), nullptr);
}

TEST_F(MpvEngine, VolumeKeepsToItsRange)
{
    expectvolumerange(*Fengine);
}

TEST_F(MpvEngine, VisibilityIsTheEnginesOwnWithinThePanel)
{
    expectownvisibility(*Fengine, Fpanel);
}

TEST_F(MpvEngine, WithoutAnX11DisplayNoVideoOutputIsUsed)
{
    EXPECT_EQ(Fengine->videoOutput(), "null");
}

// The surface covers the panel only while a video track plays; for sound alone the panel shows.
TEST_F(MpvEngine, TheSurfaceShowsOnlyWhileAPicturePlays)
{
    ASSERT_TRUE(Fmedia->makevideo());
    EXPECT_TRUE(Fsurface.isHidden()) << "nothing plays";
    const struct {
        // Whether a video track is expected, and with it whether the surface should be shown.
        const char* path;
        bool picture;
    } cases[] = {{"bars.ogv", true}, {"tone.mp3", false}, {"bars.ogv", true}};
    for (const auto& c : cases) {
        // Each address is judged by its own pair of events. The order of the cases covers the
        // change from picture to sound and back.
        Fevents.clear();
        Fengine->play(Fmedia->url(c.path));
        ASSERT_TRUE(waitforevents({true, false})) << c.path;
        // With a picture the wait ends when the surface is not hidden, without one when it is.
        EXPECT_TRUE(QTest::qWaitFor([&] { return Fsurface.isHidden() != c.picture; }, eventtimeoutms)) << c.path;
        // The engine counts as visible even while its surface is hidden for lack of a picture;
        // setVisible() below changes that.
        EXPECT_TRUE(Fengine->isVisible());
    }
    Fengine->setVisible(false);
    EXPECT_TRUE(Fsurface.isHidden());
    EXPECT_FALSE(Fengine->isVisible());
}

TEST(MpvEngineOnX11, DrawsVideoIntoTheSurfacesWindow)
{
    // The text must match the suite and name of the test below. Its DISABLED_ prefix makes
    // GoogleTest pass it over in an ordinary run, where no X11 window can be counted on.
    runonx11("MpvEngine.DISABLED_DrawsVideoIntoTheSurfacesWindow");
}

TEST_F(MpvEngine, DISABLED_DrawsVideoIntoTheSurfacesWindow)
{
    ASSERT_TRUE(onx11());
    ASSERT_TRUE(Fmedia->makevideo());
    EXPECT_NE(Fengine->videoOutput(), "null");
    Fengine->play(Fmedia->url("bars.ogv"));
    ASSERT_TRUE(waitforevents({true, false}));
    // Asks for more than 8 colours because a surface filled with one plain colour would otherwise
    // pass for a picture.
    EXPECT_TRUE(QTest::qWaitFor([this] { return coloursshown(Fsurface) > 8; }, eventtimeoutms));
}

class MpvEngineEnds : public MpvEngine, public ::testing::WithParamInterface<TEngineEndCase> {};

// Every way playback ends by itself is reported once, with what the player needs to decide on.
TEST_P(MpvEngineEnds, EndsAreReportedWithTheirReason)
{
    const TEngineEndCase& c = GetParam();
    std::vector<EngineEnd> ends;
    Fengine->onEnded = [&](const EngineEnd& end) { ends.push_back(end); };
    // A case with a full address is played as it stands; other entries are names of files on the
    // loopback server.
    const std::string url = c.address.starts_with("http:") ? c.address : Fmedia->url(c.address);
    Fengine->play(url);
    expectonereportedend(ends, c, eventtimeoutms);
}

INSTANTIATE_TEST_SUITE_P(Table, MpvEngineEnds, ::testing::ValuesIn(engineendcases()));

TEST_F(MpvEngine, StoppingIsNoEnd)
{
    int ends = 0;
    Fengine->onEnded = [&](const EngineEnd&) { ++ends; };
    const std::string url = Fmedia->url("paced/tone.mp3");
    Fengine->play(url);
    // Waits until the engine has begun, so that stop() interrupts something.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Fevents.empty(); }, eventtimeoutms));
    Fengine->stop();
    // Leaves time for an end that is reported late; looking at once could miss it.
    QTest::qWait(500);
    EXPECT_EQ(ends, 0);
}

// A server that answers nothing is given up after 30 s with a reason, never waited for forever.
TEST_F(MpvEngine, ASilentServerFailsAfterThirtySeconds)
{
    std::vector<EngineEnd> ends;
    Fengine->onEnded = [&](const EngineEnd& end) { ends.push_back(end); };
    // The server stays silent for 32000 ms, longer than the 30 s limit, so the engine has to give
    // up before data arrives.
    const std::string url = Fmedia->url("paced/tone.mp3?stall=32000");
    Fengine->play(url);
    // Twice the limit being tested; eventtimeoutms is 30 s itself and would run out at about the
    // same moment.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ends.empty(); }, 60000));
    EXPECT_FALSE(ends.front().complete) << ends.front().error;
}

TEST_F(MpvEngine, ShowsEachTitleTheStationSendsAndForgetsItForAnotherStream)
{
    TTitleLog log;
    Fengine->onTitle = [&](const std::string& title) { log.told(title); };
    Fengine->play(Fmedia->radio().icyurl("tone.mp3", icytitles, icytitleseconds));
    EXPECT_TRUE(log.waitfor(icyshown(true), eventtimeoutms));
    EXPECT_FALSE(Fengine->idle());
    Fengine->play(Fmedia->url("paced/tone.mp3"));
    // The second stream sends no titles, so the old one has to be withdrawn by an empty title.
    EXPECT_TRUE(QTest::qWaitFor([&] { return log.last().empty(); }, eventtimeoutms));
}

TEST_F(MpvEngine, TellsTheNameTheStreamGivesItsStation)
{
    std::string name;
    Fengine->onStreamName = [&](const std::string& told) { name = told; };
    Fengine->play(Fmedia->radio().icyurl("tone.mp3", {"A title"}, 60));
    EXPECT_TRUE(QTest::qWaitFor([&] { return name == "Loopback Radio"; }, eventtimeoutms)) << name;
    Fengine->play(Fmedia->url("paced/tone.mp3"));
    // The name was set a moment ago, so an empty one can come just from a new report for the
    // second stream.
    EXPECT_TRUE(QTest::qWaitFor([&] { return name.empty(); }, eventtimeoutms)) << name;
}

TEST_F(MpvEngine, PlaysOnThroughJunkInTheMetadata)
{
    TTitleLog log;
    Fengine->onTitle = [&](const std::string& title) { log.told(title); };
    Fengine->play(Fmedia->radio().icyurl("tone.mp3", {"After the junk"}, 60, true));
    EXPECT_TRUE(log.waitfor({"After the junk"}, eventtimeoutms));
    // A single pair shows that the junk has not interrupted playback or made it buffer again.
    EXPECT_TRUE(waitforevents({true, false}));
    // Looks at the whole log, so an overlong title is caught even if the right one came after it.
    for (const std::string& title : log.titles)
        EXPECT_LE(title.size(), streamtitlelimit);
}
}  // namespace
