// Paint cost of the oscilloscope at 200 points for buffers of 100 to 100,000 frames: the trace
// takes a fixed number of points, so the cost should not grow with the buffer.
#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "audiokit/dedrivers.h"
#include "audiokit/deoscilloscopegeometry.h"
#include "audiokit/widgets/deoscilloscope.h"
#include "platform/pcmconvert/pcmconversiondriver.h"

namespace {
class TSource : public TdeComponent {
public:
    TSource() : subject(this, &format) {}
    ~TSource() override { Destroying(); }
    IdeAudioSubject* AsAudioSubject() override { return &subject; }
    TdeWaveFormat format = pcmformat(48000, 16, 2);
    TdeAudioSubject subject;
};

// Five periods of a sine over the whole buffer, so every size gives a trace of the same shape and
// the drawing of equal lines is compared.
std::vector<std::int16_t> tone(std::int64_t frames)
{
    std::vector<std::int16_t> samples;
    for (std::int64_t i = 0; i < frames; ++i) {
        const auto s = static_cast<std::int16_t>(std::lround(
            30000 * std::sin(2 * std::numbers::pi * 5 * static_cast<double>(i) / static_cast<double>(frames))));
        samples.push_back(s);
        samples.push_back(static_cast<std::int16_t>(-s));
    }
    return samples;
}

void BM_oscilloscopepaint(benchmark::State& state)
{
    installpcmconversion();
    TSource source;
    TdeAudioControlSource control;
    control.SetAudioSource(&source);
    const auto samples = tone(state.range(0));
    source.subject.NotifyObservers(source.subject, samples.data(), static_cast<std::int32_t>(samples.size() * 2));
    TdeOscilloscope scope;
    scope.resize(200, 100);
    scope.SetAudioControlSource(&control);
    QImage canvas(200, 100, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        scope.render(&canvas);
        benchmark::DoNotOptimize(canvas.bits());
    }
    state.counters["frames"] = static_cast<double>(control.AudioSamples());
}
BENCHMARK(BM_oscilloscopepaint)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_tracegeometry(benchmark::State& state)
{
    const auto samples = tone(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(channeltrace(samples.data(), static_cast<std::int32_t>(state.range(0)),
                                              {0, 0, 200, 50}, 200, TOscilloscopeOrientation::ooHorizontal));
}
BENCHMARK(BM_tracegeometry)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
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
