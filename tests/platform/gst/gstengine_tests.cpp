#include "platform/gst/gstengine.h"
#include "player/playback/enginetable.h"
#include "tests/support/streamtitlechecks.h"
#include "tests/support/loopbackmedia.h"
#include "tests/support/enginechecks.h"
#include "tests/support/citests.h"
#include "tests/support/privatepulse.h"
#include "tests/support/sinklistener.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int eventtimeoutms = 30000;

std::string listed(const std::vector<int>& progress)
{
    std::string text = "progress:";
    for (int percent : progress)
        text += ' ' + std::to_string(percent);
    return text;
}

// Up to the first 100: only percentages below it, at least one of them. (A stream may buffer
// again later, an Ogg file for one when the demuxer has looked up its length.)
::testing::AssertionResult percentagesthenplaying(const std::vector<int>& progress)
{
    const auto playing = std::find(progress.begin(), progress.end(), 100);
    const bool climbs = playing != progress.end() && playing != progress.begin() &&
        std::all_of(progress.begin(), playing, [](int percent) { return percent >= 0 && percent < 100; });
    if (climbs)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << listed(progress);
}

class GstEngine : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Fmedia = std::make_unique<TLoopbackMedia>(); }
    static void TearDownTestSuite() { Fmedia.reset(); }

    void SetUp() override
    {
        TARN_REQUIRE_COMPONENT(Fmedia->ready(), "ffmpeg and a loopback HTTP server");
        showpanelwithsurface(Fpanel, Fsurface);
        Fengine = createGstEngine(&Fsurface, GstOptions{"fakesink sync=true", ""});
        TARN_REQUIRE_COMPONENT(Fengine != nullptr, "GStreamer playbin");
        Fengine->onBuffering = [this](int percent) { Fprogress.push_back(percent); };
    }

    void play(const char* path) { Fengine->play(Fmedia->url(path)); }

    // Waits until the engine has reported 100 the given number of times.
    ::testing::AssertionResult waitforplaying(long times = 1)
    {
        if (QTest::qWaitFor([&] { return std::count(Fprogress.begin(), Fprogress.end(), 100) >= times; },
                            eventtimeoutms))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << listed(Fprogress);
    }

    static std::unique_ptr<TLoopbackMedia> Fmedia;
    QWidget Fpanel;
    QWidget Fsurface{&Fpanel};
    std::unique_ptr<::GstEngine> Fengine;
    std::vector<int> Fprogress;
};

std::unique_ptr<TLoopbackMedia> GstEngine::Fmedia;

struct TStream {
    const char* path;
    // A stream paced at its bit rate fills the buffer step by step before it plays.
    bool climbs;
};

class GstEnginePlays : public GstEngine, public ::testing::WithParamInterface<TStream> {};

TEST_P(GstEnginePlays, BufferingPercentagesThenOneHundredWhenPlaybackRuns)
{
    play(GetParam().path);
    ASSERT_TRUE(waitforplaying());
    EXPECT_TRUE(percentagesthenplaying(Fprogress));
    EXPECT_TRUE(QTest::qWaitFor([this] { return Fengine->playing(); }, eventtimeoutms));
    if (GetParam().climbs) {
        EXPECT_GE(*std::max_element(Fprogress.begin(), std::find(Fprogress.begin(), Fprogress.end(), 100)), 50)
            << listed(Fprogress);
    }
}

INSTANTIATE_TEST_SUITE_P(Streams, GstEnginePlays,
                         ::testing::Values(TStream{"tone.mp3", false}, TStream{"tone.ogg", false},
                                           TStream{"paced/tone.mp3", true}));

TEST_F(GstEngine, AStalledStreamBuffersAgainAndPlaysOn)
{
    play("stalled/tone.mp3");
    ASSERT_TRUE(waitforplaying(2));
    const auto second = std::find(Fprogress.begin(), Fprogress.end(), 100) + 1;
    EXPECT_TRUE(percentagesthenplaying({second, Fprogress.end()}));
}

TEST_F(GstEngine, StopEndsPlaybackAndItsReports)
{
    play("paced/tone.mp3");
    ASSERT_TRUE(waitforplaying());
    Fengine->stop();
    EXPECT_FALSE(Fengine->playing());
    const auto reported = Fprogress.size();
    QTest::qWait(200);  // any report still on its way would arrive now
    EXPECT_EQ(Fprogress.size(), reported);
}

TEST_F(GstEngine, ANewSourceReportsFromTheStart)
{
    play("paced/tone.mp3");
    ASSERT_TRUE(waitforplaying());
    Fprogress.clear();
    play("tone.ogg");
    ASSERT_TRUE(waitforplaying());
    EXPECT_TRUE(percentagesthenplaying(Fprogress));
}

class GstEngineReplays : public GstEngine, public ::testing::WithParamInterface<const char*> {};

// The Ogg demuxer seeks to the end and back while it loads, racing the buffering reports: under
// load a play could stay prerolled for good.
TEST_P(GstEngineReplays, EveryPlayOfTheSameEngineReachesPlayback)
{
    for (int play = 1; play <= 30; ++play) {
        Fprogress.clear();
        GstEngine::play(GetParam());
        ASSERT_TRUE(waitforplaying()) << "play " << play;
        EXPECT_TRUE(percentagesthenplaying(Fprogress)) << "play " << play;
    }
}

INSTANTIATE_TEST_SUITE_P(Streams, GstEngineReplays, ::testing::Values("tone.mp3", "tone.ogg"));

TEST_F(GstEngine, AFileOnDiskPlaysWithoutBuffering)
{
    Fengine->play(Fmedia->filepath("tone.ogg").toStdString());
    ASSERT_TRUE(waitforplaying());
    EXPECT_EQ(Fprogress, std::vector<int>{100});
}

TEST_F(GstEngine, IsWhatItsRowOfTheEngineTableSays)
{
    EXPECT_EQ(Fengine->capabilities(), findEngine("gstreamer")->capabilities);
    EXPECT_EQ(Fengine->remotePlayer(), nullptr);
}

TEST_F(GstEngine, VolumeKeepsToItsRange)
{
    expectvolumerange(*Fengine);
}

TEST_F(GstEngine, VisibilityIsTheEnginesOwnWithinThePanel)
{
    expectownvisibility(*Fengine, Fpanel);
}

// The surface covers the panel only while a picture plays; for sound alone the panel shows.
TEST_F(GstEngine, TheSurfaceShowsOnlyWhileAPicturePlays)
{
    ASSERT_TRUE(Fmedia->makevideo());
    EXPECT_TRUE(Fsurface.isHidden()) << "nothing plays";
    const struct {
        const char* path;
        bool picture;
    } cases[] = {{"bars.ogv", true}, {"tone.mp3", false}, {"bars.ogv", true}};
    for (const auto& c : cases) {
        Fprogress.clear();
        play(c.path);
        ASSERT_TRUE(waitforplaying()) << c.path;
        EXPECT_EQ(Fsurface.isHidden(), !c.picture) << c.path;
        EXPECT_TRUE(Fengine->isVisible());
    }
    Fengine->setVisible(false);
    EXPECT_TRUE(Fsurface.isHidden());
    EXPECT_FALSE(Fengine->isVisible());
    Fengine->stop();
    Fengine->setVisible(true);
    EXPECT_TRUE(Fsurface.isHidden()) << "stopped, nothing to show";
}

TEST(GstEngineOnX11, DrawsVideoIntoTheSurfacesWindow)
{
    runonx11("GstEngine.DISABLED_DrawsVideoIntoTheSurfacesWindow");
}

TEST_F(GstEngine, DISABLED_DrawsVideoIntoTheSurfacesWindow)
{
    ASSERT_TRUE(onx11());
    ASSERT_TRUE(Fmedia->makevideo());
    play("bars.ogv");
    ASSERT_TRUE(waitforplaying());
    EXPECT_TRUE(QTest::qWaitFor([this] { return coloursshown(Fsurface) > 8; }, eventtimeoutms));
}

TEST_F(GstEngine, AnUnknownSinkMeansNoEngine)
{
    QWidget panel;
    EXPECT_EQ(createGstEngine(&panel, GstOptions{"nosuchsinkelement", ""}), nullptr);
}

class GstEngineEnds : public GstEngine, public ::testing::WithParamInterface<TEngineEndCase> {};

// Every way playback ends by itself is reported once, with what the player needs to decide on.
TEST_P(GstEngineEnds, EndsAreReportedWithTheirReason)
{
    const TEngineEndCase& c = GetParam();
    std::vector<EngineEnd> ends;
    Fengine->onEnded = [&](const EngineEnd& end) { ends.push_back(end); };
    const std::string url = c.address.starts_with("http:") ? c.address : Fmedia->url(c.address);
    Fengine->play(url);
    expectonereportedend(ends, c, eventtimeoutms);
}

INSTANTIATE_TEST_SUITE_P(Table, GstEngineEnds, ::testing::ValuesIn(engineendcases()));

TEST_F(GstEngine, StoppingIsNoEnd)
{
    int ends = 0;
    Fengine->onEnded = [&](const EngineEnd&) { ++ends; };
    const std::string url = Fmedia->url("paced/tone.mp3");
    Fengine->play(url);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Fprogress.empty(); }, eventtimeoutms));
    Fengine->stop();
    QTest::qWait(500);
    EXPECT_EQ(ends, 0);
}

// A server that answers nothing is given up after 30 s with a reason, never waited for forever.
TEST_F(GstEngine, ASilentServerFailsAfterThirtySeconds)
{
    std::vector<EngineEnd> ends;
    Fengine->onEnded = [&](const EngineEnd& end) { ends.push_back(end); };
    const std::string url = Fmedia->url("paced/tone.mp3?stall=32000");
    Fengine->play(url);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ends.empty(); }, 60000));
    EXPECT_FALSE(ends.front().complete) << ends.front().error;
}

// GStreamer tells no title for an empty StreamTitle: the last one stays until the next.
TEST_F(GstEngine, ShowsEachTitleTheStationSendsAndForgetsItForAnotherStream)
{
    TTitleLog log;
    Fengine->onTitle = [&](const std::string& title) { log.told(title); };
    Fengine->play(Fmedia->radio().icyurl("tone.mp3", icytitles, icytitleseconds));
    EXPECT_TRUE(log.waitfor(icyshown(false), eventtimeoutms));
    EXPECT_TRUE(waitforplaying());
    play("paced/tone.mp3");
    EXPECT_EQ(log.last(), "");
}

TEST_F(GstEngine, TellsTheNameTheStreamGivesItsStation)
{
    std::string name;
    Fengine->onStreamName = [&](const std::string& told) { name = told; };
    Fengine->play(Fmedia->radio().icyurl("tone.mp3", {"A title"}, 60));
    EXPECT_TRUE(QTest::qWaitFor([&] { return name == "Loopback Radio"; }, eventtimeoutms)) << name;
    play("paced/tone.mp3");
    EXPECT_EQ(name, "");
}

TEST_F(GstEngine, PlaysOnThroughJunkInTheMetadata)
{
    TTitleLog log;
    Fengine->onTitle = [&](const std::string& title) { log.told(title); };
    Fengine->play(Fmedia->radio().icyurl("tone.mp3", {"After the junk"}, 60, true));
    EXPECT_TRUE(log.waitfor({"After the junk"}, eventtimeoutms));
    EXPECT_TRUE(waitforplaying());
    for (const std::string& title : log.titles)
        EXPECT_LE(title.size(), streamtitlelimit);
}
// Played into a sound server, a live stream waits in PAUSED for its buffer before the pipeline
// runs: its sound starts when the pipeline runs, not after a silence as long as that wait (the
// sink's clock runs through the wait). The sink's monitor tells when the sound starts.
TEST(GstEngineOnPulse, TheSoundStartsWhenThePipelineRunsNotAfterTheWaitOnceMore)
{
    constexpr int heard = 1000;  // the tone is made at an eighth of full scale
    TLoopbackMedia media;
    TARN_REQUIRE_COMPONENT(media.ready(), "ffmpeg and a loopback HTTP server");
    TPrivatePulse pulse({{"player", "Player", 0}});
    TARN_REQUIRE_COMPONENT(pulse.start(), "a sound server of the test's own");
    const QByteArray server = qgetenv("PULSE_SERVER");
    qputenv("PULSE_SERVER", pulse.address());
    QWidget panel;
    QWidget surface{&panel};
    showpanelwithsurface(panel, surface);
    auto engine = createGstEngine(&surface, GstOptions{"pulsesink", "fakesink"});
    TARN_REQUIRE_COMPONENT(engine != nullptr, "GStreamer playbin and pulsesink");
    TSinkListener ear(QString::fromUtf8(pulse.address()), QStringLiteral("player.monitor"));
    ASSERT_TRUE(ear.started());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ear.blocks().empty(); }, eventtimeoutms));
    const qint64 asked = ear.now();
    engine->play(media.url("paced/tone.mp3"));
    qint64 running = -1;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            if (engine->playing())
                running = ear.now();
            return running >= 0;
        },
        eventtimeoutms));
    qint64 sound = -1;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            sound = ear.first(asked, heard, true, 20);
            return sound >= 0;
        },
        eventtimeoutms));
    EXPECT_LT(sound - running, (running - asked) / 2)
        << "runs " << running - asked << " ms after the play, heard " << sound - asked << " ms after it";
    engine.reset();
    if (server.isEmpty())
        qunsetenv("PULSE_SERVER");
    else
        qputenv("PULSE_SERVER", server);
}

}  // namespace
