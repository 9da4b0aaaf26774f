// CPU per second of the level display's whole path (capture in 16-bit stereo at 48000 Hz, peaks,
// bars) at its settings, beside parec capturing the same format to /dev/null.
// Needs the sound server of scripts/with-test-services.sh (or any default source).
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QProcess>
#include <QThread>
#include <QWidget>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "platform/pcmconvert/pcmconversiondriver.h"
#include "recorder/captureparts.h"
#include "recorder/leveldisplay.h"

namespace {
constexpr int runmilliseconds = 6000;

double cpuseconds(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
        static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void BM_leveldisplay(benchmark::State& state)
{
    for (auto _ : state) {
        QWidget owner;
        owner.setFixedSize(391, 169);
        int buffers = 0;
        // parec reads the same format from the same source at the same time.
        QProcess parec;
        parec.setStandardOutputFile(QProcess::nullDevice());
        parec.start(QStringLiteral("parec"), {"--format=s16le", "--rate=48000", "--channels=2"});
        if (!parec.waitForStarted()) {
            state.SkipWithError("parec did not start");
            return;
        }
        const double childbefore = cpuseconds(RUSAGE_CHILDREN);
        const double before = cpuseconds(RUSAGE_SELF);
        QElapsedTimer clock;
        clock.start();
        {
            const auto capture = makeCaptureParts();
            LevelDisplay levels(&owner);
            owner.show();
            levels.controlsource().OnDataChanged = [&](TdeComponent*) { ++buffers; };
            QEventLoop loop;
            QTimer::singleShot(runmilliseconds, &loop, &QEventLoop::quit);
            loop.exec();
        }
        const double seconds = static_cast<double>(clock.elapsed()) / 1000.0;
        const double ours = (cpuseconds(RUSAGE_SELF) - before) * 1000.0 / seconds;
        parec.terminate();
        parec.waitForFinished();
        // parec's CPU counts once it has ended; its start-up is in it, so this favours the display.
        const double theirs = (cpuseconds(RUSAGE_CHILDREN) - childbefore) * 1000.0 / seconds;
        state.SetIterationTime(seconds);
        state.counters["cpu_ms_per_s"] = ours;
        state.counters["parec_cpu_ms_per_s"] = theirs;
        state.counters["ratio_to_parec"] = theirs > 0 ? ours / theirs : 0.0;
        state.counters["buffers_per_s"] = buffers / seconds;
    }
}
BENCHMARK(BM_leveldisplay)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// The part of each buffer's path that is the kit's own: converting 512 frames of 8-bit stereo at
// 11025 Hz to 16-bit stereo at 48000 Hz, splitting and peaks.
void BM_controlsourcebuffer(benchmark::State& state)
{
    installpcmconversion();
    struct TSource : TdeComponent {
        TSource() : subject(this, &format) {}
        ~TSource() override { Destroying(); }
        IdeAudioSubject* AsAudioSubject() override { return &subject; }
        TdeWaveFormat format;
        TdeAudioSubject subject;
    } source;
    TdeAudioControlSource control;
    control.SetAudioSource(&source);
    std::vector<std::uint8_t> buffer(1024);
    for (std::size_t i = 0; i < buffer.size(); ++i)
        buffer[i] = static_cast<std::uint8_t>(128 + (i % 64) - 32);
    for (auto _ : state) {
        source.subject.NotifyObservers(source.subject, buffer.data(), 1024);
        benchmark::DoNotOptimize(control.AudioPeakLeft());
    }
}
BENCHMARK(BM_controlsourcebuffer)->Unit(benchmark::kMicrosecond);

// The level display's buffer: a tenth of a second of 16-bit stereo at 48000 Hz, taken unconverted,
// split, and its peaks found.
void BM_controlsourcenativebuffer(benchmark::State& state)
{
    installpcmconversion();
    struct TSource : TdeComponent {
        TSource() : subject(this, &format) { format = pcmformat(48000, 16, 2); }
        ~TSource() override { Destroying(); }
        IdeAudioSubject* AsAudioSubject() override { return &subject; }
        TdeWaveFormat format;
        TdeAudioSubject subject;
    } source;
    TdeAudioControlSource control;
    control.SetAudioSource(&source);
    std::vector<std::uint8_t> buffer(19200);
    for (std::size_t i = 0; i < buffer.size(); ++i)
        buffer[i] = static_cast<std::uint8_t>(i * 37);
    for (auto _ : state) {
        source.subject.NotifyObservers(source.subject, buffer.data(), static_cast<std::int32_t>(buffer.size()));
        benchmark::DoNotOptimize(control.AudioPeakLeft());
    }
}
BENCHMARK(BM_controlsourcenativebuffer)->Unit(benchmark::kMicrosecond);

void BM_parec(benchmark::State& state)
{
    for (auto _ : state) {
        const double before = cpuseconds(RUSAGE_CHILDREN);
        QProcess parec;
        parec.setStandardOutputFile(QProcess::nullDevice());
        QElapsedTimer clock;
        clock.start();
        parec.start(QStringLiteral("parec"), {"--format=s16le", "--rate=48000", "--channels=2"});
        if (!parec.waitForStarted()) {
            state.SkipWithError("parec did not start");
            return;
        }
        QThread::msleep(runmilliseconds);
        parec.terminate();
        parec.waitForFinished();
        const double seconds = static_cast<double>(clock.elapsed()) / 1000.0;
        state.SetIterationTime(seconds);
        state.counters["cpu_ms_per_s"] = (cpuseconds(RUSAGE_CHILDREN) - before) * 1000.0 / seconds;
    }
}
BENCHMARK(BM_parec)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
