// Start-up of the player, each measured against a yardstick started the same way, the two
// alternating in one run so that a machine's load touches both alike:
//   BM_WindowShown   time from starting a program to its window's first showing: the player with a
//                    full 500-station catalogue, and a minimal Qt Widgets window ("shown" on the
//                    standard output, TARNTVRADIO_SHOWNPROBE), and another build of the player
//                    when TARNTVRADIO_BASELINE names one;
//   BM_FirstPlaying  time from starting the player with a station of a loopback HTTP server on its
//                    command line to the status line's "Playing: ", with the engines loaded after
//                    the showing (as shipped) and made with the window (TARNTVRADIO_EAGERENGINES).
// Each repetition is one start of each program; the counters hold their times in milliseconds, each
// with the CPU time its main thread had used by then (which a busy machine disturbs much less than
// the time itself), and run.sh takes the median of each over the repetitions. The shut-down after
// a start is not timed.
#include "player/catalogue/cataloguefile.h"
#include "tests/support/loopbackmedia.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {
constexpr int repetitions = 30;
constexpr int waitms = 60000;
const char* const stationname = "Bench Tone";

// Private folders for the runs: the per-user catalogue holding 500 stations, the last one playing
// from the given address, and settings that start no recorder along.
class TBenchFolders {
public:
    explicit TBenchFolders(const std::string& lastaddress = "http://stream.example.com/last/listen.pls")
    {
        const QString data = Fdir.path() + QStringLiteral("/data/TarnbySoftware/ZavoravoDEvavEduzuDevava");
        QDir().mkpath(data);
        QDir().mkpath(Fdir.path() + QStringLiteral("/runtime"));
        QFile::setPermissions(Fdir.path() + QStringLiteral("/runtime"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        StationTable table;
        for (int i = 0; i < maxStations; ++i) {
            StationRecord& station = table.append();
            station.name.setText("Station " + std::to_string(i) + " with a fairly long name");
            station.streamUrl.setText("http://stream.example.com/" + std::to_string(i) + "/listen.pls");
            station.homeUrl.setText("http://www.example.com/" + std::to_string(i));
            station.speed.setText(std::to_string(24 + (i % 10) * 16) + "k");
            station.category.setText("Genre " + std::to_string(i % 20));
            station.country.setText("Country " + std::to_string(i % 30));
            station.setTv(i % 5 == 0);
            station.setFavorite(i % 7 == 0);
        }
        StationRecord& last = table.station(table.count());
        last.name.setText(stationname);
        last.streamUrl.setText(lastaddress);
        last.setTv(false);
        const std::string bytes = encodeCatalogue(table);
        QFile file(data + QStringLiteral("/stations.dat"));
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        QSettings settings(Fdir.path() + QStringLiteral("/config/TarnbySoftware/ZavoravoDEvavEduzuDevava.ini"),
                           QSettings::IniFormat);
        settings.setValue(QStringLiteral("LinkToRecorder"), QStringLiteral("0"));
    }

    QProcessEnvironment environment(bool eager = false) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Fdir.path() + QStringLiteral("/config"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), Fdir.path() + QStringLiteral("/data"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), Fdir.path() + QStringLiteral("/runtime"));
        environment.insert(QStringLiteral("TARNTVRADIO_SHOWNPROBE"), QStringLiteral("1"));
        if (eager)
            environment.insert(QStringLiteral("TARNTVRADIO_EAGERENGINES"), QStringLiteral("1"));
        if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                               environment.contains(QStringLiteral("DISPLAY")) ? QStringLiteral("xcb")
                                                                               : QStringLiteral("offscreen"));
        return environment;
    }

private:
    QTemporaryDir Fdir;
};

// The time a run took to get there, and the CPU time its main thread had used by then: on a busy
// machine the first swings with the load, the second much less.
struct TStartTimes {
    double wallms = 0;
    double maincpums = 0;
};

// CPU time of the process's main thread so far (the scheduler's own count), 0 when unknown.
double maincpums(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/schedstat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    return stat.readAll().split(' ').value(0).toDouble() / 1e6;
}

// From the start of the program to the first output line that begins with the marker, or nothing
// when it ends or stays silent.
std::optional<TStartTimes> timeto(const char* program, const QStringList& arguments,
                                  const QProcessEnvironment& environment, const QByteArray& marker)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    QElapsedTimer clock;
    clock.start();
    process.start(QString::fromLatin1(program), arguments);
    QByteArray output;
    std::optional<TStartTimes> times;
    while (!times && process.waitForReadyRead(waitms)) {
        output += process.readAllStandardOutput();
        for (const QByteArray& line : output.split('\n'))
            if (!times && line.startsWith(marker))
                times = TStartTimes{static_cast<double>(clock.nsecsElapsed()) / 1e6, maincpums(process.processId())};
    }
    process.terminate();
    process.waitForFinished(waitms);
    return times;
}

// One repetition: each program once, in turn; their times as counters (NAME_ms, and NAME_cpu_ms
// for the main thread's CPU time), the first's as the time.
using TTimedRun = std::pair<std::string, std::function<std::optional<TStartTimes>()>>;

void alternate(benchmark::State& state, const std::vector<TTimedRun>& programs)
{
    for (auto _ : state) {
        std::vector<TStartTimes> times;
        for (const auto& [name, run] : programs) {
            const std::optional<TStartTimes> taken = run();
            if (!taken) {
                state.SkipWithError("a program did not get there");
                return;
            }
            times.push_back(*taken);
        }
        state.SetIterationTime(times.front().wallms / 1e3);
        for (std::size_t i = 0; i < programs.size(); ++i) {
            state.counters[programs[i].first + "_ms"] = times[i].wallms;
            state.counters[programs[i].first + "_cpu_ms"] = times[i].maincpums;
        }
    }
}

// TARNTVRADIO_BASELINE may name another build of the player (an earlier one, say): it is started
// in turn with the two others, so a change is measured before and after in one run.
void BM_WindowShown(benchmark::State& state)
{
    const TBenchFolders folders;
    std::vector<TTimedRun> programs{{"player",
                                     [&] { return timeto(TARNTVRADIO_PATH, {}, folders.environment(), "shown"); }},
                                    {"minimal",
                                     [&] { return timeto(MINIMALWINDOW_PATH, {}, folders.environment(), "shown"); }}};
    const QByteArray baseline = qgetenv("TARNTVRADIO_BASELINE");
    if (!baseline.isEmpty())
        programs.emplace_back("baseline",
                              [&] { return timeto(baseline.constData(), {}, folders.environment(), "shown"); });
    alternate(state, programs);
}

void BM_FirstPlaying(benchmark::State& state)
{
    const TLoopbackMedia media;
    if (!media.ready()) {
        state.SkipWithError("ffmpeg and a loopback HTTP server are needed");
        return;
    }
    const TBenchFolders folders(media.url("tone.mp3"));
    const QStringList arguments = QString::fromLatin1(stationname).split(u' ');
    const QByteArray playing = QByteArray("status Playing: ") + stationname;
    alternate(state,
              {{"later", [&] { return timeto(TARNTVRADIO_PATH, arguments, folders.environment(false), playing); }},
               {"eager", [&] { return timeto(TARNTVRADIO_PATH, arguments, folders.environment(true), playing); }}});
}
}

BENCHMARK(BM_WindowShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(repetitions);
BENCHMARK(BM_FirstPlaying)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(repetitions);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
