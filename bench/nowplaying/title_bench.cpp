// A title change in the stream, from the moment the station writes it: to the title shown in a
// label (the engine's report, read as display text) and to the desktop's PropertiesChanged
// signal received by a client of the session bus. Median over 20 changes per embedded engine.
// Run on the test services: scripts/with-test-services.sh build/bench/nowplaying/bench_nowplaying
#include "platform/gst/gstengine.h"
#include "platform/mprisservice/mprisservice.h"
#include "platform/mpv/mpvengine.h"
#include "player/playback/streamtitle.h"
#include "tests/support/loopbackmedia.h"

#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QLabel>
#include <QTest>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int changes = 20;
constexpr int timeoutms = 30000;
// Changes are further apart than the service's gathering of bursts, so each is sent at once.
constexpr int pausems = 600;

// Set by main before the benchmarks run; owned by the TLoopbackMedia there.
TLoopbackRadio* station = nullptr;

// On the clock the station notes its writes with.
double now()
{
    return TLoopbackRadio::steadyseconds();
}

// Takes a copy, so the caller's values keep their order. For an even count it is the upper of the
// two middle values: of 20, the one at index 10. Gives 0 for none.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The player's side for the service: the title as the engine told it.
class TTitlePlayer final : public IDesktopMedia {
public:
    TMediaState mediastate() const override { return state; }
    void play() override {}
    void pause() override {}
    void playpause() override {}
    void stop() override {}
    void next() override {}
    void previous() override {}
    void setvolume(int) override {}
    bool acceptsuri(const std::string&) const override { return false; }
    void openuri(const std::string&) override {}
    void raise() override {}
    void quit() override {}

    // The state is complete before onchanged is called, so whoever asks for mediastate in response
    // gets the new title.
    void settitle(const std::string& title)
    {
        state.status = TMediaStatus::playing;
        state.track = 1;
        state.title = title;
        if (onchanged)
            onchanged();
    }
    TMediaState state;
};

// When each title arrived in a PropertiesChanged signal.
class TSignalClock : public QObject {
    Q_OBJECT
public:
    // Keyed by title, so each title of a run must be different.
    std::map<QString, double> arrived;
public Q_SLOTS:
    void propertieschanged(const QString&, const QVariantMap& changed, const QStringList&)
    {
        // The signal carries only the properties that changed; one without metadata says nothing
        // about the title.
        const QVariant value = changed.value(QStringLiteral("Metadata"));
        if (!value.isValid())
            return;
        // A map nested in a D-Bus variant arrives still packed as a QDBusArgument and has to be
        // unpacked here.
        const QVariantMap metadata = qdbus_cast<QVariantMap>(value.value<QDBusArgument>());
        // emplace keeps the first arrival, so a repeated signal for the same title does not move
        // its time.
        arrived.emplace(metadata.value(QStringLiteral("xesam:title")).toString(), now());
    }
};

// In milliseconds from the station's write; entries at the same index belong to the same change.
struct TLatencies {
    std::vector<double> shown, signalled;
};

// Plays the station in the engine, then changes the title 20 times.
template <class TEngine, class TStart>
bool measure(TEngine& engine, TStart start, benchmark::State& state, TLatencies& latencies)
{
    // Declared before the engine's callback is set, as that callback uses the player and the other
    // locals by reference.
    TTitlePlayer player;
    // The process id keeps the name apart from that of another run on the same bus.
    const QString name = QStringLiteral("tarntvradiobench%1").arg(QCoreApplication::applicationPid());
    TMprisService service(player, name);
    if (service.busname().isEmpty()) {
        state.SkipWithError("no session bus");
        return false;
    }
    const QString clientname = QStringLiteral("benchclient");
    // A connection of its own, so the signal really crosses the bus as it would to another
    // program.
    QDBusConnection client = QDBusConnection::connectToBus(QDBusConnection::SessionBus, clientname);
    TSignalClock received;
    client.connect(service.busname(), QStringLiteral("/org/mpris/MediaPlayer2"),
                   QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"), &received,
                   SLOT(propertieschanged(QString, QVariantMap, QStringList)));
    QLabel label;
    std::map<std::string, double> shown;
    // One report feeds both paths. The shown time is taken after the label is set and before the
    // service is told, so the service's work is not in it, while the signalled time includes the
    // label's update.
    engine.onTitle = [&](const std::string& bytes) {
        const std::string text = streamtitletext(bytes);
        label.setText(QString::fromStdString(text));
        shown.emplace(text, now());
        player.settitle(text);
    };
    // An untimed first title shows that the stream plays and that titles come through, so starting
    // the engine is not counted in any change.
    station->settitle("Warming up");
    start(station->icyurl("tone.mp3", {"Warming up"}, 1e6));
    bool ok = QTest::qWaitFor([&] { return shown.count("Warming up") > 0; }, timeoutms);
    for (int i = 0; ok && i < changes; ++i) {
        QTest::qWait(pausems);
        const std::string title = "Title " + std::to_string(i);
        station->settitle(title);
        // Both arrivals are needed before the next change, which keeps the changes from
        // overlapping.
        ok =
            QTest::qWaitFor([&] { return shown.count(title) && received.arrived.count(QString::fromStdString(title)); },
                            timeoutms);
        // A negative time means the station has no record of writing this title; the loop then
        // ends with ok still true, and the count of latencies below reveals it.
        const double sent = station->senttime(title);
        if (!ok || sent < 0)
            break;
        // Both times are seconds on one clock: written at 12.00 and shown at 12.25 gives 250 ms.
        latencies.shown.push_back((shown[title] - sent) * 1000);
        latencies.signalled.push_back((received.arrived[QString::fromStdString(title)] - sent) * 1000);
    }
    // The engine outlives this call, and the callback refers to locals that are about to go.
    engine.onTitle = nullptr;
    // Frees the connection's name, so the next engine's run opens a new one under it.
    QDBusConnection::disconnectFromBus(clientname);
    // Each change must have given a latency, or the medians would rest on fewer changes than
    // stated.
    if (!ok || latencies.shown.size() != changes) {
        std::string told;
        for (const auto& [title, when] : shown)
            told += " [" + title + "]";
        state.SkipWithError(("a title did not arrive after " + std::to_string(latencies.shown.size()) +
                             " changes; shown:" + told + "; signalled: " + std::to_string(received.arrived.size()))
                                .c_str());
        return false;
    }
    return true;
}

// Called only after measure has succeeded, so neither list is empty and the largest element can be
// read.
void report(benchmark::State& state, const TLatencies& latencies)
{
    // The iteration time is in seconds and the latencies in milliseconds, hence the division; the
    // benchmark's main figure is thus the median until shown.
    state.SetIterationTime(median(latencies.shown) / 1000);
    state.counters["shown_median_ms"] = median(latencies.shown);
    state.counters["signal_median_ms"] = median(latencies.signalled);
    state.counters["shown_max_ms"] = *std::max_element(latencies.shown.begin(), latencies.shown.end());
    state.counters["signal_max_ms"] = *std::max_element(latencies.signalled.begin(), latencies.signalled.end());
}

void BM_titlechange_mpv(benchmark::State& state)
{
    QWidget surface;
    auto engine = createMpvEngine(&surface, MpvOptions{"null", "null"});
    if (!engine)
        return state.SkipWithError("libmpv");
    for (auto _ : state) {
        TLatencies latencies;
        // On failure measure has already put the reason into the state, so there is nothing to add
        // here.
        if (!measure(
                *engine, [&](const std::string& url) { engine->play(url); }, state, latencies))
            return;
        report(state, latencies);
        engine->stop();
    }
}

void BM_titlechange_gst(benchmark::State& state)
{
    QWidget surface;
    // With sync=true the audio sink keeps to the clock instead of taking data as fast as it comes,
    // as a real output would.
    auto engine = createGstEngine(&surface, GstOptions{"fakesink sync=true", "fakesink"});
    if (!engine)
        return state.SkipWithError("GStreamer playbin");
    for (auto _ : state) {
        TLatencies latencies;
        if (!measure(
                *engine, [&](const std::string& url) { engine->play(url); }, state, latencies))
            return;
        report(state, latencies);
        engine->stop();
    }
}

// A single iteration, since the repetition is inside it: the 20 changes that measure makes.
BENCHMARK(BM_titlechange_mpv)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_titlechange_gst)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TLoopbackMedia served;
    if (!served.ready())
        return 1;
    // The radio belongs to served, which must therefore live until the benchmarks have ended.
    station = &served.radio();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#include "title_bench.moc"
