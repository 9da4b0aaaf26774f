// Time to sound of each embedded engine under the player's core beside the `mpv` command line, on
// the same paced live stream of the loopback radio, each heard at the monitor of a sink of the
// benchmark's own sound server. In each round every player in turn: play, then the first sound at
// the monitor (ms from play); a few seconds of steady sound; the station drops every connection,
// then the first sound after the silence that follows (ms from the drop); stop. The command line
// is told to open the address again whenever it ends, as a user would ask it to.
// Options: --rounds=10 --steady=3 (seconds of steady sound before a drop), --only=NAME (one
// player: mpvcommand, mpvengine or gstengine; no ratios then).
// Output: one line per round and player, then for each player a "result" line per measure with
// median, min and max, and the ratio of its median to the command line's (see run.sh).
#include "bench/playback/timings.h"
#include "tests/support/coreplayback.h"
#include "tests/support/loopbackmedia.h"
#include "tests/support/privatepulse.h"
#include "tests/support/sinklistener.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {
constexpr int waitMs = 30000;
// The tone is made at an eighth of full scale; silence is all zeros.
constexpr int heardLevel = 1000;
// Sound counts from this long; the drop's silence from this long (a short underrun while the
// player plays what it holds is not taken for it).
constexpr qint64 soundMs = 50;
constexpr qint64 silenceMs = 200;

struct Options {
    int rounds = 10;
    int steady = 3;
    std::string only;
};

Options readOptions(const QStringList& arguments)
{
    Options options;
    for (const QString& argument : arguments.mid(1)) {
        const int value = argument.section(QLatin1Char('='), 1).toInt();
        if (argument.startsWith(QStringLiteral("--rounds=")))
            options.rounds = std::max(1, value);
        else if (argument.startsWith(QStringLiteral("--steady=")))
            options.steady = std::max(1, value);
        else if (argument.startsWith(QStringLiteral("--only=")))
            options.only = argument.section(QLatin1Char('='), 1).toStdString();
    }
    return options;
}

// A player the benchmark starts and stops.
class BenchPlayer {
public:
    virtual ~BenchPlayer() = default;
    virtual std::string name() const = 0;
    virtual void play(const std::string& url) = 0;
    virtual void stop() = 0;
};

class CorePlayer : public BenchPlayer {
public:
    explicit CorePlayer(EmbeddedEngine engine) : m_playback(engine) {}
    bool ready() const { return m_playback.ready(); }
    std::string name() const override { return m_playback.name() + "engine"; }
    void play(const std::string& url) override { m_playback.play(url); }
    void stop() override { m_playback.core().stopPlayback(); }

private:
    TCorePlayback m_playback;
};

class MpvCommand : public BenchPlayer {
public:
    std::string name() const override { return "mpvcommand"; }
    void play(const std::string& url) override
    {
        m_process = std::make_unique<QProcess>();
        m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process->setStandardOutputFile(QProcess::nullDevice());
        m_process->start(QStringLiteral("mpv"),
                         {QStringLiteral("--no-config"), QStringLiteral("--no-video"), QStringLiteral("--ao=pulse"),
                          QStringLiteral("--ytdl=no"), QStringLiteral("--really-quiet"),
                          QStringLiteral("--loop-playlist=inf"), QString::fromStdString(url)});
    }
    void stop() override
    {
        if (!m_process)
            return;
        m_process->kill();
        m_process->waitForFinished(waitMs);
        m_process.reset();
    }
    bool available()
    {
        QProcess probe;
        probe.start(QStringLiteral("mpv"), {QStringLiteral("--version")});
        return probe.waitForFinished(waitMs) && probe.exitCode() == 0;
    }

private:
    std::unique_ptr<QProcess> m_process;
};

// Waits for a moment on the listener's clock; -1 when it does not come within the wait.
qint64 waitFor(const std::function<qint64()>& moment)
{
    qint64 found = -1;
    const bool came = QTest::qWaitFor(
        [&] {
            found = moment();
            return found >= 0;
        },
        waitMs);
    return came ? found : -1;
}

struct Round {
    qint64 firstSound = -1;  // ms from play to the first sound
    qint64 soundAgain = -1;  // ms from the drop to sound after the silence
};

Round runRound(BenchPlayer& player, TLoopbackRadio& radio, const TSinkListener& listener, const std::string& url,
               const Options& options)
{
    Round round;
    // The sink is quiet before the player starts.
    const qint64 quiet = waitFor([&] { return listener.first(listener.now(), heardLevel, false, silenceMs); });
    const qint64 started = std::max(quiet, listener.now());
    player.play(url);
    const qint64 sound = waitFor([&] { return listener.first(started, heardLevel, true, soundMs); });
    if (sound >= 0) {
        round.firstSound = sound - started;
        QTest::qWait(options.steady * 1000);
        const qint64 dropped = listener.now();
        radio.dropall();
        const qint64 silent = waitFor([&] { return listener.first(dropped, heardLevel, false, silenceMs); });
        if (silent >= 0) {
            const qint64 again = waitFor([&] { return listener.first(silent, heardLevel, true, soundMs); });
            if (again >= 0)
                round.soundAgain = again - dropped;
        }
    }
    player.stop();
    return round;
}

// "median min max n ratio", the ratio to the reference median; "none" without values.
std::string summary(std::vector<qint64> values, double reference)
{
    std::erase(values, -1);
    if (values.empty())
        return "none";
    std::sort(values.begin(), values.end());
    const double middle = medianMs(values);
    char text[128];
    std::snprintf(text, sizeof text, "median=%.0f min=%lld max=%lld n=%zu ratio_to_mpvcommand=%.2f", middle,
                  values.front(), values.back(), values.size(), reference > 0 ? middle / reference : 0.0);
    return text;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const Options options = readOptions(QCoreApplication::arguments());
    TPrivatePulse pulse({{QStringLiteral("player"), QStringLiteral("Player"), 0}});
    if (!pulse.start()) {
        std::fprintf(stderr, "missing component: a sound server of the benchmark's own\n");
        return 1;
    }
    qputenv("PULSE_SERVER", pulse.address());
    TLoopbackMedia media;
    if (!media.ready()) {
        std::fprintf(stderr, "missing component: ffmpeg and the loopback radio station\n");
        return 1;
    }
    MpvCommand command;
    if (!command.available()) {
        std::fprintf(stderr, "missing component: the mpv command\n");
        return 1;
    }
    CorePlayer mpv(EmbeddedEngine::mpv);
    CorePlayer gst(EmbeddedEngine::gstreamer);
    if (!mpv.ready() || !gst.ready()) {
        std::fprintf(stderr, "missing component: an embedded engine\n");
        return 1;
    }
    TSinkListener listener(QString::fromUtf8(pulse.address()), QStringLiteral("player.monitor"));
    if (!listener.started()) {
        std::fprintf(stderr, "missing component: parec\n");
        return 1;
    }
    const std::string url = media.url("paced/tone.mp3");
    std::vector<BenchPlayer*> players{&command, &mpv, &gst};
    if (!options.only.empty())
        std::erase_if(players, [&](const BenchPlayer* player) { return player->name() != options.only; });
    std::map<std::string, std::vector<qint64>> firstSound, soundAgain;
    for (int i = 0; i < options.rounds; ++i) {
        for (BenchPlayer* player : players) {
            const Round round = runRound(*player, media.radio(), listener, url, options);
            std::printf("round %d %s first_sound_ms=%lld sound_again_ms=%lld\n", i + 1, player->name().c_str(),
                        round.firstSound, round.soundAgain);
            std::fflush(stdout);
            firstSound[player->name()].push_back(round.firstSound);
            soundAgain[player->name()].push_back(round.soundAgain);
        }
    }
    const double firstReference = medianMs(firstSound["mpvcommand"]);
    const double againReference = medianMs(soundAgain["mpvcommand"]);
    for (BenchPlayer* player : players) {
        std::printf("result %s play_to_sound_ms %s\n", player->name().c_str(),
                    summary(firstSound[player->name()], firstReference).c_str());
        std::printf("result %s drop_to_sound_ms %s\n", player->name().c_str(),
                    summary(soundAgain[player->name()], againReference).c_str());
    }
    return 0;
}
