// From play to the first "playback runs" report of each embedded engine, beside the command-line
// players of the same libraries reaching playback of the same loopback address.
#include "platform/gst/gstengine.h"
#include "platform/mpv/mpvengine.h"
#include "tests/support/loopbackmedia.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A live-like stream paced at its bit rate, and the same file served whole.
const char* const sources[] = {"paced/tone.mp3", "tone.mp3"};

// Points to a local of main, which sets it before the benchmarks run and keeps it alive until they
// have ended.
TLoopbackMedia* media = nullptr;
constexpr int timeoutms = 60000;

// The benchmark's argument is an index into sources, so the range given in sourcesandtime must
// stay within that array.
std::string sourceurl(const benchmark::State& state)
{
    return media->url(sources[state.range(0)]);
}

void setlabel(benchmark::State& state)
{
    state.SetLabel(sources[state.range(0)]);
}

// The engine is made once, outside the timing; each pass measures only from play to the first
// report that playback runs.
void BM_mpvengine(benchmark::State& state)
{
    QWidget surface;
    auto engine = createMpvEngine(&surface, MpvOptions{"null", "null"});
    if (!engine)
        return state.SkipWithError("libmpv");
    bool running = false;
    // Follows the latest report: any value other than playbackRuns sets it back to false.
    engine->onBuffering = [&running](int percent) { running = percent == playbackRuns; };
    for (auto _ : state) {
        // Without this the true left by the previous pass would end the wait at once.
        running = false;
        QElapsedTimer clock;
        clock.start();
        engine->play(sourceurl(state));
        // The wait runs the event loop between its checks, so events the engine posts to this
        // thread are handled meanwhile.
        if (!QTest::qWaitFor([&running] { return running; }, timeoutms))
            return state.SkipWithError("no playback");
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        // The pass's time is already set, so neither stopping nor the wait for idle counts; the
        // wait lets the next play begin with the engine at rest.
        engine->stop();
        (void)QTest::qWaitFor([&engine] { return engine->idle(); }, timeoutms);
    }
    setlabel(state);
}

// Measured as for mpv, with the engine kept over all passes and its stop left out of the time.
void BM_gstengine(benchmark::State& state)
{
    QWidget surface;
    auto engine = createGstEngine(&surface, GstOptions{"fakesink sync=true", "fakesink"});
    if (!engine)
        return state.SkipWithError("playbin");
    bool running = false;
    engine->onBuffering = [&running](int percent) { running = percent == playbackRuns; };
    for (auto _ : state) {
        running = false;
        QElapsedTimer clock;
        clock.start();
        engine->play(sourceurl(state));
        if (!QTest::qWaitFor([&running] { return running; }, timeoutms))
            return state.SkipWithError("no playback");
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        engine->stop();
    }
    setlabel(state);
}

// Starts a command-line player and times it until its output shows playback running.
void timecommand(benchmark::State& state, const QString& program, const QStringList& arguments,
                 const QByteArray& marker, const QProcessEnvironment& environment)
{
    // Each pass starts a new process, so unlike the engines' figures these include the program's
    // start-up.
    for (auto _ : state) {
        QProcess player;
        // Merged so that the marker is found whichever of the two streams it is written to.
        player.setProcessChannelMode(QProcess::MergedChannels);
        player.setProcessEnvironment(environment);
        QElapsedTimer clock;
        clock.start();
        player.start(program, arguments + QStringList{QString::fromStdString(sourceurl(state))});
        QByteArray output;
        // Output is gathered rather than checked piece by piece, since the marker may be split
        // between two reads. The timeout applies to each wait for more output, not to the whole
        // loop.
        while (!output.contains(marker) && player.waitForReadyRead(timeoutms))
            output += player.readAll();
        // The loop also ends when the player exits, fails to start or stays silent too long, so
        // the marker is checked again.
        if (!output.contains(marker))
            return state.SkipWithError("no playback from the command-line player");
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        // The time is taken, so the player need not close in order; it is waited for so that it is
        // gone before the next one starts.
        player.kill();
        player.waitForFinished(timeoutms);
    }
    setlabel(state);
}

void BM_mpvcommand(benchmark::State& state)
{
    // The verbose message level is needed for the marker line to be printed; --no-config keeps the
    // user's own settings out of the result.
    timecommand(state, "mpv", {"--no-config", "--no-video", "--ao=null", "--ytdl=no", "--msg-level=all=v"},
                "playback restart complete", QProcessEnvironment::systemEnvironment());
}

void BM_gstplaycommand(benchmark::State& state)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The marker is a debug line of this category, so without the variable it would not appear.
    // Colour codes are turned off because they could break up the text searched for.
    environment.insert("GST_DEBUG", "GST_STATES:4");
    environment.insert("GST_DEBUG_NO_COLOR", "1");
    timecommand(state, "gst-play-1.0", {"--audiosink=fakesink sync=true", "--videosink=fakesink"},
                "<playbin> completed state change to PLAYING", environment);
}

// Arguments 0 and 1 select the two sources, each timed over 8 passes by the time the benchmark
// sets itself.
void sourcesandtime(benchmark::internal::Benchmark* benchmark)
{
    benchmark->DenseRange(0, 1)->Iterations(8)->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_mpvengine)->Apply(sourcesandtime);
BENCHMARK(BM_mpvcommand)->Apply(sourcesandtime);
BENCHMARK(BM_gstengine)->Apply(sourcesandtime);
BENCHMARK(BM_gstplaycommand)->Apply(sourcesandtime);

}  // namespace

int main(int argc, char** argv)
{
    // Set only when empty, so a platform chosen by the caller stands; it must come before
    // QApplication, which reads it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    TLoopbackMedia loopback;
    if (!loopback.ready())
        return 1;
    media = &loopback;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
