// CPU time per minute of recording at High, ours against ffmpeg's pulse input with the same
// encoder settings, recording the same source side by side in time; and the overruns of a long
// recording while another process keeps a core busy.
//   BENCH_RECORD_SECONDS  length of each CPU measurement (default 30)
//   BENCH_OVERRUN_SECONDS length of the recording under load (default 600)
#include "platform/pulse/pulsecapture.h"
#include "platform/qt/qtmainthreadqueue.h"
#include "recorder/logic/encoderworker.h"
#include "recorder/outputformats.h"
#include "tests/support/soundservices.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>

namespace {

// An unset or empty variable gives the fallback. Text that is not a whole number reads as 0, not
// as the fallback.
int seconds(const char* variable, int fallback)
{
    const QByteArray value = qgetenv(variable);
    return value.isEmpty() ? fallback : value.toInt();
}

// User and system time added up: 1.25 s of user and 0.5 s of system time give 1.75. RUSAGE_SELF
// covers all threads of this process, RUSAGE_CHILDREN just the children that have ended and been
// waited for. Both count from the start, so callers subtract an earlier reading.
double cpuseconds(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
        static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Waits in a local event loop, so this thread goes on handling its events meanwhile, which a plain
// sleep would hold up.
void runfor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// One format to compare: our writer and qualities are looked up by id, ffmpeg's side is spelled
// out as arguments. The extension also picks ffmpeg's container, since no output format is passed
// to it.
struct TFormat {
    const char* name;
    TSaveAsType id;
    QStringList ffmpegcodec;
    const char* extension;
    const OutputFormat& output() const { return formatOf(recorderOutputFormats(), id); }
    // The enumerator's value is the index, so the qualities must stand in the order of TQuality;
    // at() throws when the list is too short.
    EncoderQuality high() const { return output().qualities.at(static_cast<std::size_t>(TQuality::high)); }
};

// The benchmarks use the position in this table: the CPU one runs rows 0 to 2 through its range,
// the two under load take row 0 as MP3. A new row needs a wider range there.
const TFormat formats[] = {
    {"mp3", TSaveAsType::mp3, {"-c:a", "libmp3lame", "-b:a", "160k", "-joint_stereo", "0", "-reservoir", "0"}, "mp3"},
    {"wma", TSaveAsType::wma, {"-c:a", "wmav2", "-b:a", "192k"}, "wma"},
    // Vorbis quality 0.5 (High) is ffmpeg's -q:a 5.
    {"ogg", TSaveAsType::ogg, {"-c:a", "libvorbis", "-q:a", "5"}, "ogg"},
};

// The two recordings run one after the other within an iteration, ours first, each for the same
// length.
void BM_CpuPerMinuteAtHigh(benchmark::State& state)
{
    const TFormat& format = formats[state.range(0)];
    state.SetLabel(format.name);
    const int length = seconds("BENCH_RECORD_SECONDS", 30);
    QTemporaryDir folder;
    for (auto _ : state) {
        // Ours: capture and encoding in the encoder's worker.
        PulseCapture capture;
        QtMainThreadQueue mainthread;
        // Declared after capture and mainthread, so it is destroyed before them.
        EncoderWorker encoder(
            capture, format.output().makeWriter, [] { return std::string(pacedsource()); }, mainthread);
        encoder.setfilename(folder.filePath(QStringLiteral("ours.") + QLatin1String(format.extension)).toStdString());
        encoder.setquality(format.high());
        // Read after the set-up, so that building the encoder is not counted.
        const double before = cpuseconds(RUSAGE_SELF);
        encoder.run();
        runfor(length * 1000);
        encoder.stop();
        // The second reading must wait for the worker, or the work of finishing the file would be
        // missing from ours.
        encoder.waitUntilIdle();
        const double ours = cpuseconds(RUSAGE_SELF) - before;

        // ffmpeg, recording the same source for as long.
        const double childbefore = cpuseconds(RUSAGE_CHILDREN);
        QProcess ffmpeg;
        QStringList arguments{"-v",
                              "error",
                              "-y",
                              "-f",
                              "pulse",
                              "-sample_rate",
                              "48000",
                              "-channels",
                              "2",
                              "-fragment_size",
                              "19200",
                              "-i",
                              QString::fromLatin1(pacedsource()),
                              "-t",
                              QString::number(length),
                              "-ar",
                              "48000",
                              "-ac",
                              "2"};
        // ffmpeg applies options to the next file named, so the codec's must come after the input
        // and before the output path.
        arguments += format.ffmpegcodec;
        arguments << folder.filePath(QStringLiteral("ffmpeg.") + QLatin1String(format.extension));
        ffmpeg.start(QStringLiteral("ffmpeg"), arguments);
        // ffmpeg ends by itself through -t; the extra minute is for start and finish, 90 s in all
        // for a 30 s recording. Its CPU time shows up under RUSAGE_CHILDREN only once it has been
        // waited for.
        ffmpeg.waitForFinished(length * 1000 + 60000);
        const double theirs = cpuseconds(RUSAGE_CHILDREN) - childbefore;

        // Scaled to a minute: 1.5 s of CPU time over a 30 s recording count as 3.0.
        state.counters["ours_cpu_s_per_min"] = ours * 60.0 / length;
        state.counters["ffmpeg_cpu_s_per_min"] = theirs * 60.0 / length;
        state.counters["ratio"] = theirs > 0 ? ours / theirs : 0.0;
    }
}
// Both ends of the range are included. The single iteration keeps the library from repeating whole
// recordings to reach its minimum time.
BENCHMARK(BM_CpuPerMinuteAtHigh)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kSecond);

void BM_OverrunsUnderLoad(benchmark::State& state)
{
    const int length = seconds("BENCH_OVERRUN_SECONDS", 600);
    QTemporaryDir folder;
    for (auto _ : state) {
        QProcess busy;
        // The loop never ends by itself, so it is killed after the recording.
        busy.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("while :; do :; done")});
        busy.waitForStarted();
        int overruns = 0;
        PulseCapture capture;
        QtMainThreadQueue mainthread;
        EncoderEvents events;
        events.overrun = [&overruns] { ++overruns; };
        EncoderWorker encoder(
            capture, formats[0].output().makeWriter, [] { return std::string(pacedsource()); }, mainthread,
            std::move(events));
        encoder.setfilename(folder.filePath(QStringLiteral("long.mp3")).toStdString());
        encoder.setquality(formats[0].high());
        encoder.run();
        runfor(length * 1000);
        encoder.stop();
        encoder.waitUntilIdle();
        busy.kill();
        busy.waitForFinished();
        // Handles what is still queued for this thread before the count is read.
        QCoreApplication::processEvents();
        state.counters["overruns"] = overruns;
        state.counters["seconds"] = length;
    }
}
BENCHMARK(BM_OverrunsUnderLoad)->Iterations(1)->Unit(benchmark::kSecond);

// A timed recording (MP3 High) of the given minutes from the real-time source while another
// process keeps a core busy: the file's duration against the minutes asked for (goal 1.000 within
// 0.002), and the wall-clock time it took.
void BM_TimedRecordingUnderLoad(benchmark::State& state)
{
    const long long minutes = state.range(0);
    QTemporaryDir folder;
    for (auto _ : state) {
        QProcess busy;
        busy.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("while :; do :; done")});
        busy.waitForStarted();
        PulseCapture capture;
        QtMainThreadQueue mainthread;
        EncoderWorker encoder(
            capture, formats[0].output().makeWriter, [] { return realtimesource(); }, mainthread);
        const QString file = folder.filePath(QStringLiteral("timed%1.mp3").arg(minutes));
        encoder.setfilename(file.toStdString());
        encoder.setquality(formats[0].high());
        // The limit is in frames, so the recording's length does not depend on how fast the wall
        // clock runs: 10 minutes are 600 times framespersecond.
        encoder.setframelimit(minutes * 60 * framespersecond);
        QElapsedTimer clock;
        encoder.run();
        clock.start();
        // Nothing calls stop() here: the frame limit ends the recording. Looking every 200 ms can
        // add about that much to the wall-clock time, some 0.003 of the ratio for one minute.
        while (encoder.status() != TEncoderStatus::idle)
            runfor(200);
        const double took = static_cast<double>(clock.elapsed()) / 1000.0;
        encoder.waitUntilIdle();
        busy.kill();
        busy.waitForFinished();
        const double requested = static_cast<double>(minutes) * 60.0;
        // A file of 60.06 s for one minute asked gives 1.001.
        state.counters["recorded_over_requested"] = duration(file) / requested;
        state.counters["wallclock_over_requested"] = took / requested;
    }
}
BENCHMARK(BM_TimedRecordingUnderLoad)->Arg(1)->Arg(10)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv)
{
    testapplication();
    benchmark::Initialize(&argc, argv);
    // Checked before any benchmark runs; it tells only that the variable is set, not that a server
    // answers.
    if (std::getenv("PULSE_SERVER") == nullptr) {
        std::fputs("bench_recorder needs the test services (scripts/with-test-services.sh)\n", stderr);
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
