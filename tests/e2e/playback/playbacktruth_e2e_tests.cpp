// Both embedded engines under the player's core, against the loopback radio station: every kind
// of station plays, every failure shows its status, a dropped stream is connected again and is
// heard again, and what must not be retried is not.
#include "tests/support/citests.h"
#include "tests/support/coreplayback.h"
#include "tests/support/loopbackmedia.h"
#include "tests/support/privatepulse.h"
#include "tests/support/sinklistener.h"

#include <QFile>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

namespace {
constexpr int playtimeoutms = 60000;
const std::string playing = "Playing: ";

// The loudest sample the player's sink sends to its monitor in about a second.
int loudestsample(const TPrivatePulse& pulse)
{
    QProcess parec;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PULSE_SERVER"), QString::fromUtf8(pulse.address()));
    parec.setProcessEnvironment(environment);
    parec.start(QStringLiteral("parec"),
                {QStringLiteral("--raw"), QStringLiteral("--format=s16le"), QStringLiteral("--rate=48000"),
                 QStringLiteral("--channels=1"), QStringLiteral("-d"), QStringLiteral("player.monitor")});
    QByteArray sound;
    while (sound.size() < 96000 && parec.waitForReadyRead(10000))
        sound += parec.readAllStandardOutput();
    parec.kill();
    parec.waitForFinished(10000);
    return loudestof(sound);
}

// The tone is made at an eighth of full scale; silence is all zeros.
constexpr int heard = 1000;

// Sound reaches the player's sink within a while: an engine may hold seconds of it in the sound
// server's buffer before the first is heard.
bool soundheard(const TPrivatePulse& pulse, int level = heard)
{
    for (int second = 0; second < 15; ++second)
        if (loudestsample(pulse) > level)
            return true;
    return false;
}

using TEngine = EmbeddedEngine;

class PlaybackTruth : public ::testing::TestWithParam<TEngine> {
protected:
    static void SetUpTestSuite()
    {
        Fpulse = std::make_unique<TPrivatePulse>(std::vector<TPrivatePulse::TSource>{{"player", "Player", 0}});
        if (Fpulse->start())
            qputenv("PULSE_SERVER", Fpulse->address());
        Fmedia = std::make_unique<TLoopbackMedia>();
    }
    static void TearDownTestSuite()
    {
        Fmedia.reset();
        Fpulse.reset();
    }

    void SetUp() override
    {
        TARN_REQUIRE_COMPONENT(Fmedia->ready(), "ffmpeg and the loopback radio station");
        TARN_REQUIRE_COMPONENT(qgetenv("PULSE_SERVER") == Fpulse->address(), "a sound server of the test's own");
        Fplayback = std::make_unique<TCorePlayback>(GetParam());
        TARN_REQUIRE_COMPONENT(Fplayback->ready(), GetParam() == TEngine::mpv ? "libmpv" : "GStreamer playbin");
    }

    void play(const std::string& address)
    {
        const std::string url = address.starts_with("http:") ? address : Fmedia->url(address);
        Fplayback->play(url);
    }

    std::string status() const { return Fplayback->status(); }

    ::testing::AssertionResult waitforstatus(const std::function<bool(const std::string&)>& wanted)
    {
        if (QTest::qWaitFor([&] { return wanted(status()); }, playtimeoutms))
            return ::testing::AssertionSuccess();
        auto failure = ::testing::AssertionFailure() << "statuses:";
        for (const std::string& text : Fplayback->listener.statuses)
            failure << " [" << text << "]";
        return failure;
    }
    ::testing::AssertionResult waitforplaying()
    {
        return waitforstatus([](const std::string& text) { return text == playing; });
    }

    // A copy of the tone under a name of the test's own, so connections to it are the test's.
    static std::string copyoftone(const std::string& name)
    {
        QFile::remove(Fmedia->filepath(QString::fromStdString(name)));
        QFile::copy(Fmedia->filepath("tone.mp3"), Fmedia->filepath(QString::fromStdString(name)));
        return name;
    }

    static std::unique_ptr<TPrivatePulse> Fpulse;
    static std::unique_ptr<TLoopbackMedia> Fmedia;
    std::unique_ptr<TCorePlayback> Fplayback;
};

std::unique_ptr<TPrivatePulse> PlaybackTruth::Fpulse;
std::unique_ptr<TLoopbackMedia> PlaybackTruth::Fmedia;

TEST_P(PlaybackTruth, EveryKindOfStationPlays)
{
    TLoopbackRadio& radio = Fmedia->radio();
    const std::string live = Fmedia->url("paced/tone.mp3");
    radio.setpage("/station.pls", "\xEF\xBB\xBF[Playlist]\r\nnumberofentries=1\r\nfile1 = " + live + "\r\n");
    radio.setpage("/station.m3u", "#EXTM3U\n#EXTINF:-1,Tone\n/paced/tone.mp3\n");
    radio.setpage("/station.asx",
                  "<ASX version=3.0><Entry><Title>Tone</Title><Ref HREF=\"" + live + "\"/></Entry></ASX>");
    radio.setpage("/station.ram", "# tone\r\n" + live + "\r\n--stop--\r\n");
    radio.setpage("/nested.pls", "[playlist]\nFile1=station.m3u\n");
    for (const char* kind : {"tone.mp3", "tone.ogg", "paced/tone.mp3", "station.pls", "station.m3u", "station.asx",
                             "station.ram", "nested.pls"}) {
        play(kind);
        EXPECT_TRUE(waitforplaying()) << TCorePlayback::name(GetParam()) << " " << kind;
    }
    EXPECT_TRUE(soundheard(*Fpulse));
    Fplayback->core().stopPlayback();
    EXPECT_EQ(status(), "Stopped");
}

TEST_P(PlaybackTruth, FailuresShowTheirReasonAndAreNotRetried)
{
    struct TCase {
        const char* what;
        std::string address;
        std::string path;  // whose connections are counted
    };
    Fmedia->radio().setpage("/local.pls", "[playlist]\nFile1=file:///etc/passwd\nFile2=javascript:alert(1)\n");
    const TCase cases[] = {
        {"not found", "status/404", "/status/404"},
        {"refused", "http://127.0.0.1:1/live.mp3", ""},
        {"no sound", "junk.mp3", "/junk.mp3"},
        {"local files only", "local.pls", "/local.pls"},
    };
    for (const TCase& c : cases) {
        const int before = c.path.empty() ? 0 : Fmedia->radio().connections(c.path);
        play(c.address);
        EXPECT_TRUE(waitforstatus([](const std::string& text) { return text.starts_with("Error: "); })) << c.what;
        EXPECT_GT(status().size(), std::string("Error: ").size()) << c.what;
        QTest::qWait(2500);  // a retry would have come after one second
        EXPECT_TRUE(status().starts_with("Error: ")) << c.what << ": " << status();
        if (!c.path.empty()) {
            EXPECT_EQ(Fmedia->radio().connections(c.path), before + 1) << c.what;
        }
    }
}

TEST_P(PlaybackTruth, AFileThatEndsSaysFinishedAndIsNotPlayedAgain)
{
    const std::string name = copyoftone("finished-" + TCorePlayback::name(GetParam()) + ".mp3");
    QFile::remove(Fmedia->filepath(QString::fromStdString(name)));
    QFile::copy(Fmedia->filepath("short.mp3"), Fmedia->filepath(QString::fromStdString(name)));
    play(name);
    ASSERT_TRUE(waitforstatus([](const std::string& text) { return text == "Finished"; }));
    const int connections = Fmedia->radio().connections("/" + name);
    QTest::qWait(2500);
    EXPECT_EQ(status(), "Finished");
    EXPECT_EQ(Fmedia->radio().connections("/" + name), connections);
}

TEST_P(PlaybackTruth, ADroppedStreamIsConnectedAgainAndHeardAgain)
{
    const std::string name = copyoftone("drop-" + TCorePlayback::name(GetParam()) + ".mp3");
    // Four seconds of sound, then the station closes the connection; later ones stay.
    play("paced/" + name + "?drop=64000&times=1");
    ASSERT_TRUE(waitforplaying());
    ASSERT_TRUE(waitforstatus([](const std::string& text) { return text == "Reconnecting\u2026"; }));
    ASSERT_TRUE(waitforplaying());
    EXPECT_EQ(Fmedia->radio().connections("/paced/" + name), 2);
    EXPECT_TRUE(soundheard(*Fpulse));
    Fplayback->core().stopPlayback();
    EXPECT_EQ(status(), "Stopped");
    QTest::qWait(500);
    EXPECT_LT(loudestsample(*Fpulse), heard);
}

// "Playing" comes when the sound reaches the sound server, not while the engine still fills its
// buffers: by the time the status says so, the sink's monitor has heard the tone (give or take
// the monitor's own block of sound and the test's look at the status).
TEST_P(PlaybackTruth, PlayingIsShownOnlyOnceSoundIsHeard)
{
    constexpr qint64 slackms = 250;
    const std::string kinds[] = {"paced/tone.mp3", Fmedia->radio().icyurl("tone.ogg", {"One"}, 60), "tone.ogg"};
    for (const std::string& kind : kinds) {
        Fplayback->core().stopPlayback();
        QTest::qWait(500);  // the last station's sound has left the sink
        TSinkListener ear(QString::fromUtf8(Fpulse->address()), QStringLiteral("player.monitor"));
        ASSERT_TRUE(ear.started());
        // The monitor's silence comes in before the play: the ear hears from the start.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !ear.blocks().empty(); }, playtimeoutms));
        const qint64 asked = ear.now();
        play(kind);
        qint64 shown = -1;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                if (status().starts_with(playing))
                    shown = ear.now();
                return shown >= 0;
            },
            playtimeoutms))
            << kind;
        ASSERT_TRUE(QTest::qWaitFor([&] { return ear.blocks().back().ms > shown + 2 * slackms; }, playtimeoutms))
            << kind;
        const qint64 sound = ear.first(asked, heard, true, 20);
        ASSERT_GE(sound, 0) << kind;
        EXPECT_LE(sound, shown + slackms)
            << kind << ": shown " << shown - asked << " ms after the play, heard " << sound - asked << " ms after";
    }
    Fplayback->core().stopPlayback();
}

// The volume is linear amplitude on every engine: 0.3 sounds 20 log10(0.3) = -10.5 dB below full
// volume on the sink's monitor. Each volume is chosen while nothing plays and given to the engine
// as it starts, as when the engines change.
TEST_P(PlaybackTruth, ThirtyPercentIsThirtyPercentOfTheAmplitude)
{
    std::map<int, int> loudest;
    for (const int percent : {100, 30}) {
        Fplayback->core().stopPlayback();
        Fplayback->core().setVolumePercent(percent);
        Fplayback->core().playIn(TCorePlayback::name(GetParam()) == "mpv" ? "mpv" : "gstreamer",
                                 Fmedia->url("paced/tone.mp3"));
        ASSERT_TRUE(waitforplaying()) << percent;
        ASSERT_TRUE(soundheard(*Fpulse, heard * percent / 100)) << percent;
        EXPECT_EQ(Fplayback->core().nowPlaying().volume, percent);
        loudest[percent] = loudestsample(*Fpulse);
    }
    Fplayback->core().stopPlayback();
    ASSERT_GT(loudest[30], 0);
    const double decibels = 20 * std::log10(static_cast<double>(loudest[30]) / loudest[100]);
    EXPECT_NEAR(decibels, 20 * std::log10(0.3), 1.0) << loudest[100] << " " << loudest[30];
}

INSTANTIATE_TEST_SUITE_P(Engines, PlaybackTruth, ::testing::Values(TEngine::mpv, TEngine::gstreamer));
}  // namespace
