// The player's memory while it plays a live station: the real player program, one process per
// embedded engine (side by side, to save wall time), each playing a paced 128 kbit/s stream of the
// loopback radio. The resident set (VmRSS) of each player and of any process it started is sampled
// at a fixed interval; the growth per hour is the slope of a least-squares line through the samples
// taken after the warm-up. Options (seconds):
//   --duration=1800 --interval=30 --warmup=120
// Output: one line per sample, then one "result" line per engine (see run.sh).
#include "tests/support/loopbackmedia.h"
#include "tests/support/playerhome.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {
constexpr int playingtimeoutms = 60000;

struct TOptions {
    int duration = 1800;
    int interval = 30;
    int warmup = 120;
};

TOptions readoptions(const QStringList& arguments)
{
    TOptions options;
    for (const QString& argument : arguments.mid(1)) {
        const QString value = argument.section(QLatin1Char('='), 1);
        if (argument.startsWith(QStringLiteral("--duration=")))
            options.duration = value.toInt();
        else if (argument.startsWith(QStringLiteral("--interval=")))
            options.interval = value.toInt();
        else if (argument.startsWith(QStringLiteral("--warmup=")))
            options.warmup = value.toInt();
    }
    options.interval = std::max(1, options.interval);
    return options;
}

// VmRSS of a process in kB, 0 when it is gone.
long long residentkb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// The process and every process below it.
std::vector<qint64> processtree(qint64 pid)
{
    std::vector<qint64> tree{pid};
    for (std::size_t i = 0; i < tree.size(); ++i) {
        const QDir tasks(QStringLiteral("/proc/%1/task").arg(tree[i]));
        for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile children(tasks.filePath(task) + QStringLiteral("/children"));
            if (!children.open(QIODevice::ReadOnly))
                continue;
            for (const QByteArray& child : children.readAll().split(' '))
                if (!child.trimmed().isEmpty())
                    tree.push_back(child.trimmed().toLongLong());
        }
    }
    return tree;
}

struct TSample {
    double seconds = 0;
    long long kb = 0;
};

// One player process playing its station, and what it said since it started.
class TPlayerRun {
public:
    TPlayerRun(std::string engine, const std::string& url) : Fengine(std::move(engine)), Fhome("Tone", url)
    {
        Fprocess.setProcessEnvironment(Fhome.environment());
        Fprocess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        Fprocess.start(QStringLiteral(TARNTVRADIO_PATH), {QStringLiteral("Tone")});
    }
    ~TPlayerRun()
    {
        Fprocess.terminate();
        if (!Fprocess.waitForFinished(30000)) {
            Fprocess.kill();
            Fprocess.waitForFinished(30000);
        }
    }
    TPlayerRun(const TPlayerRun&) = delete;
    TPlayerRun& operator=(const TPlayerRun&) = delete;

    const std::string& engine() const { return Fengine; }
    bool running() const { return Fprocess.state() == QProcess::Running; }

    // Reads what the player said; counts (and shows) the status lines other than "Playing" once it
    // played.
    void readoutput()
    {
        Foutput += Fprocess.readAllStandardOutput();
        qsizetype end = 0;
        while ((end = Foutput.indexOf('\n')) >= 0) {
            const QByteArray line = Foutput.left(end);
            Foutput.remove(0, end + 1);
            if (!line.startsWith("status "))
                continue;
            Fstatus = line.mid(7);
            if (Fstatus.startsWith("Playing: "))
                Fplayed = true;
            else if (Fplayed) {
                ++Finterruptions;
                std::printf("status %s \"%s\"\n", Fengine.c_str(), Fstatus.constData());
            }
        }
    }
    bool playing() const { return Fstatus.startsWith("Playing: "); }
    QByteArray status() const { return Fstatus; }
    int interruptions() const { return Finterruptions; }

    long long treekb() const
    {
        long long total = 0;
        for (const qint64 pid : processtree(Fprocess.processId()))
            total += residentkb(pid);
        return total;
    }

    std::vector<TSample> samples;

private:
    std::string Fengine;
    TPlayerHome Fhome;
    QProcess Fprocess;
    QByteArray Foutput;
    QByteArray Fstatus;
    bool Fplayed = false;
    int Finterruptions = 0;
};

// Waits the given time while taking in what the players say.
void waitwhilereading(std::vector<std::unique_ptr<TPlayerRun>>& runs, qint64 ms)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < ms) {
        QThread::msleep(static_cast<unsigned long>(std::min<qint64>(50, ms - waited.elapsed())));
        QCoreApplication::processEvents();
        for (auto& run : runs)
            run->readoutput();
    }
}

// The slope of the least-squares line through the samples, in kB per second.
double slope(const std::vector<TSample>& samples)
{
    const auto n = static_cast<double>(samples.size());
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const TSample& s : samples) {
        sx += s.seconds;
        sy += static_cast<double>(s.kb);
        sxx += s.seconds * s.seconds;
        sxy += s.seconds * static_cast<double>(s.kb);
    }
    const double denominator = n * sxx - sx * sx;
    return denominator == 0 ? 0 : (n * sxy - sx * sy) / denominator;
}

void report(const TPlayerRun& run, const TOptions& options)
{
    std::vector<TSample> after;
    std::copy_if(run.samples.begin(), run.samples.end(), std::back_inserter(after),
                 [&](const TSample& s) { return s.seconds >= options.warmup; });
    const auto largest = std::max_element(run.samples.begin(), run.samples.end(),
                                          [](const TSample& a, const TSample& b) { return a.kb < b.kb; });
    const double mbperhour = slope(after) * 3600.0 / 1024.0;
    std::printf("result %s samples=%zu fitted=%zu first_kb=%lld last_kb=%lld max_kb=%lld growth_mb_per_h=%.3f "
                "interruptions=%d\n",
                run.engine().c_str(), run.samples.size(), after.size(),
                run.samples.empty() ? 0 : run.samples.front().kb, run.samples.empty() ? 0 : run.samples.back().kb,
                largest == run.samples.end() ? 0 : largest->kb, mbperhour, run.interruptions());
}
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const TOptions options = readoptions(QCoreApplication::arguments());
    TLoopbackMedia media;
    if (!media.ready()) {
        std::fprintf(stderr, "missing component: ffmpeg and the loopback radio station\n");
        return 1;
    }
    // The address's ending chooses the engine: a copy of the MP3 under a RealAudio name goes to the
    // GStreamer one.
    QFile::copy(media.filepath("tone.mp3"), media.filepath("tone.ra"));
    std::vector<std::unique_ptr<TPlayerRun>> runs;
    runs.push_back(std::make_unique<TPlayerRun>("mpv", media.url("paced/tone.mp3")));
    runs.push_back(std::make_unique<TPlayerRun>("gst", media.url("paced/tone.ra")));

    QElapsedTimer started;
    started.start();
    while (started.elapsed() < playingtimeoutms &&
           !std::all_of(runs.begin(), runs.end(), [](const auto& run) { return run->playing(); }))
        waitwhilereading(runs, 100);
    for (const auto& run : runs)
        if (!run->playing()) {
            std::fprintf(stderr, "%s: the player did not reach Playing (status \"%s\")\n", run->engine().c_str(),
                         run->status().constData());
            return 1;
        }

    QElapsedTimer clock;
    clock.start();
    for (int step = 0; step * options.interval <= options.duration; ++step) {
        waitwhilereading(runs, static_cast<qint64>(step) * options.interval * 1000 - clock.elapsed());
        const double seconds = static_cast<double>(clock.elapsed()) / 1000.0;
        for (auto& run : runs) {
            if (!run->running()) {
                std::fprintf(stderr, "%s: the player ended\n", run->engine().c_str());
                return 1;
            }
            run->samples.push_back({seconds, run->treekb()});
            std::printf("sample %s t=%.0f rss_kb=%lld status=\"%s\"\n", run->engine().c_str(), seconds,
                        run->samples.back().kb, run->status().constData());
        }
        std::fflush(stdout);
    }
    for (const auto& run : runs)
        report(*run, options);
    return 0;
}
