// From a dropped connection to sound again, for each embedded engine under the player's core: a
// paced live stream of the loopback radio plays into a sound server of the benchmark's own; the
// station drops every connection; the time is taken from the drop to the first sound heard at the
// sink's monitor after the sound fell silent (what the engine held plays out first), and to the
// status "Playing" again. Each drop is
// of a fresh play that has run steadily a few seconds (so every one meets the first, shortest wait
// of the reconnect). Options: --drops=10 --steady=5 (seconds of steady sound before a drop).
// Output: one line per drop, then one "result" line per engine with median, min and max (see run.sh).
#include "bench/playback/timings.h"
#include "tests/support/coreplayback.h"
#include "tests/support/loopbackmedia.h"
#include "tests/support/privatepulse.h"
#include "tests/support/sinklistener.h"

#include <QApplication>
#include <QFile>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {
constexpr int waitms = 60000;
// The tone is made at an eighth of full scale; silence is all zeros.
constexpr int heard = 1000;
// A gap in the sound counts as the drop's silence from this long, so a short underrun while the
// engine plays what it holds is not taken for it; sound counts from this long.
constexpr qint64 silencems = 200;
constexpr qint64 soundms = 50;

struct TOptions {
    int drops = 10;
    int steady = 5;
};

TOptions readoptions(const QStringList& arguments)
{
    TOptions options;
    for (const QString& argument : arguments.mid(1)) {
        const int value = argument.section(QLatin1Char('='), 1).toInt();
        if (argument.startsWith(QStringLiteral("--drops=")))
            options.drops = std::max(1, value);
        else if (argument.startsWith(QStringLiteral("--steady=")))
            options.steady = std::max(1, value);
    }
    return options;
}

struct TDrop {
    qint64 silent = -1;  // ms from the drop to the first quiet block
    qint64 heard = -1;  // ms from the drop to the first loud block after that
    qint64 playing = -1;  // ms from the drop to the status "Playing" again
    qint64 firstsound = -1;  // ms from the first "Playing" of the play to its first sound
};

// Waits for a moment on the listener's clock; -1 when it does not come within the wait.
qint64 waitfor(const std::function<qint64()>& moment)
{
    qint64 found = -1;
    const bool came = QTest::qWaitFor(
        [&] {
            found = moment();
            return found >= 0;
        },
        waitms);
    return came ? found : -1;
}

std::optional<TDrop> dropone(TCorePlayback& playback, TLoopbackRadio& radio, const TSinkListener& listener,
                             const std::string& url, const TOptions& options)
{
    const std::string playing = "Playing: ";
    playback.play(url);
    if (!QTest::qWaitFor([&] { return playback.status() == playing; }, waitms))
        return std::nullopt;
    TDrop drop;
    const qint64 shown = listener.now();
    const qint64 sound = waitfor([&] { return listener.first(shown, heard, true, soundms); });
    if (sound < 0)
        return std::nullopt;
    drop.firstsound = sound - shown;
    QTest::qWait(options.steady * 1000);

    const qint64 dropped = listener.now();
    radio.dropall();
    if (!QTest::qWaitFor([&] { return playback.status() != playing; }, waitms))
        return std::nullopt;
    if (QTest::qWaitFor([&] { return playback.status() == playing; }, waitms))
        drop.playing = listener.now() - dropped;
    const qint64 silent = waitfor([&] { return listener.first(dropped, heard, false, silencems); });
    if (silent >= 0) {
        drop.silent = silent - dropped;
        const qint64 again = waitfor([&] { return listener.first(silent, heard, true, soundms); });
        if (again >= 0)
            drop.heard = again - dropped;
    }
    return drop;
}

// "median min max" of the values, or "none".
std::string summary(std::vector<qint64> values)
{
    std::erase(values, -1);
    if (values.empty())
        return "none";
    std::sort(values.begin(), values.end());
    char text[96];
    std::snprintf(text, sizeof text, "median=%.0f min=%lld max=%lld n=%zu", medianMs(values), values.front(),
                  values.back(), values.size());
    return text;
}

bool benchengine(EmbeddedEngine engine, TLoopbackMedia& media, const TPrivatePulse& pulse, const TOptions& options)
{
    TCorePlayback playback(engine);
    if (!playback.ready()) {
        std::fprintf(stderr, "missing component: the %s engine\n", playback.name().c_str());
        return false;
    }
    const QString name = QStringLiteral("drop-%1.mp3").arg(QString::fromStdString(playback.name()));
    QFile::remove(media.filepath(name));
    QFile::copy(media.filepath(QStringLiteral("tone.mp3")), media.filepath(name));
    const std::string url = media.url("paced/" + name.toStdString());
    TSinkListener listener(QString::fromUtf8(pulse.address()), QStringLiteral("player.monitor"));
    if (!listener.started()) {
        std::fprintf(stderr, "missing component: parec\n");
        return false;
    }
    std::vector<qint64> heardagain, playingagain, silence, firstsound;
    for (int i = 0; i < options.drops; ++i) {
        const std::optional<TDrop> drop = dropone(playback, media.radio(), listener, url, options);
        if (!drop) {
            std::fprintf(stderr, "%s: drop %d: the stream did not play (status \"%s\")\n", playback.name().c_str(),
                         i + 1, playback.status().c_str());
            return false;
        }
        std::printf("drop %s %d silent_ms=%lld heard_ms=%lld playing_ms=%lld first_sound_ms=%lld\n",
                    playback.name().c_str(), i + 1, drop->silent, drop->heard, drop->playing, drop->firstsound);
        std::fflush(stdout);
        heardagain.push_back(drop->heard);
        playingagain.push_back(drop->playing);
        silence.push_back(drop->silent);
        firstsound.push_back(drop->firstsound);
    }
    playback.core().stopPlayback();
    std::printf("result %s sound_again_ms %s\n", playback.name().c_str(), summary(heardagain).c_str());
    std::printf("result %s playing_again_ms %s\n", playback.name().c_str(), summary(playingagain).c_str());
    std::printf("result %s silent_after_ms %s\n", playback.name().c_str(), summary(silence).c_str());
    std::printf("result %s first_playing_to_sound_ms %s\n", playback.name().c_str(), summary(firstsound).c_str());
    return true;
}
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const TOptions options = readoptions(QCoreApplication::arguments());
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
    bool ok = true;
    for (const EmbeddedEngine engine : {EmbeddedEngine::mpv, EmbeddedEngine::gstreamer})
        ok = benchengine(engine, media, pulse, options) && ok;
    return ok ? 0 : 1;
}
