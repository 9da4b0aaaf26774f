// Time from starting a program to its window's first showing: the player with a full 500-station
// catalogue, and a minimal Qt Widgets window for comparison. Each program writes "shown" on its
// standard output at that moment (TARNTVRADIO_SHOWNPROBE); the shut-down after it is not timed.
#include "player/catalogue/cataloguefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <string>

namespace {
// Private folders for the runs, the per-user catalogue holding 500 stations.
class TBenchFolders {
public:
    TBenchFolders()
    {
        const QString data = Fdir.path() + QStringLiteral("/data/TarnbySoftware/ZavoravoDEvavEduzuDevava");
        QDir().mkpath(data);
        QDir().mkpath(Fdir.path() + QStringLiteral("/runtime"));
        QFile::setPermissions(Fdir.path() + QStringLiteral("/runtime"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        TStationTable table;
        for (int i = 0; i < maxstations; ++i) {
            TStationRec& station = table.append();
            station.name.settext("Station " + std::to_string(i) + " with a fairly long name");
            station.streamurl.settext("http://stream.example.com/" + std::to_string(i) + "/listen.pls");
            station.homeurl.settext("http://www.example.com/" + std::to_string(i));
            station.speed.settext(std::to_string(24 + (i % 10) * 16) + "k");
            station.category.settext("Genre " + std::to_string(i % 20));
            station.country.settext("Country " + std::to_string(i % 30));
            station.settv(i % 5 == 0);
            station.setfavorite(i % 7 == 0);
        }
        const std::string bytes = encodecatalogue(table);
        QFile file(data + QStringLiteral("/stations.dat"));
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Fdir.path() + QStringLiteral("/config"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), Fdir.path() + QStringLiteral("/data"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), Fdir.path() + QStringLiteral("/runtime"));
        environment.insert(QStringLiteral("TARNTVRADIO_SHOWNPROBE"), QStringLiteral("1"));
        if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                               environment.contains(QStringLiteral("DISPLAY")) ? QStringLiteral("xcb")
                                                                               : QStringLiteral("offscreen"));
        return environment;
    }

private:
    QTemporaryDir Fdir;
};

void timestartup(benchmark::State& state, const char* program)
{
    const TBenchFolders folders;
    for (auto _ : state) {
        QProcess process;
        process.setProcessEnvironment(folders.environment());
        QElapsedTimer clock;
        clock.start();
        process.start(QString::fromLatin1(program), {});
        QByteArray output;
        while (!output.contains("shown") && process.waitForReadyRead(60000))
            output += process.readAllStandardOutput();
        const qint64 elapsed = clock.nsecsElapsed();
        if (!output.contains("shown")) {
            state.SkipWithError("the program did not show its window");
            break;
        }
        state.SetIterationTime(static_cast<double>(elapsed) / 1e9);
        process.terminate();
        process.waitForFinished(60000);
    }
}

void BM_PlayerStartup(benchmark::State& state)
{
    timestartup(state, TARNTVRADIO_PATH);
}

void BM_MinimalWindowStartup(benchmark::State& state)
{
    timestartup(state, MINIMALWINDOW_PATH);
}
}

BENCHMARK(BM_MinimalWindowStartup)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_PlayerStartup)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
