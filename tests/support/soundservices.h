#pragma once
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Needs the private sound server of scripts/with-test-services.sh; with CI=true its absence fails.
#define REQUIRE_SOUND_SERVER()                                                                                         \
    do {                                                                                                               \
        if (std::getenv("PULSE_SERVER") == nullptr) {                                                                  \
            const char* ci = std::getenv("CI");                                                                        \
            if (ci && std::string(ci) == "true")                                                                       \
                FAIL() << "PULSE_SERVER is not set: run under scripts/with-test-services.sh";                          \
            GTEST_SKIP() << "no private sound server (PULSE_SERVER)";                                                  \
        }                                                                                                              \
    } while (false)

// One application object for the queued events of the encoders.
inline QCoreApplication& testapplication()
{
    static int argc = 1;
    static char name[] = "platform_pulse_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* application = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    (void)application;
    return *QCoreApplication::instance();
}

// The source for tests that measure time: the monitor of the null sink, into which a loopback
// plays the sine source in real time (the sine source itself delivers in bursts of two seconds,
// and an idle null sink starts its monitor late). Loaded once per sound server.
inline const char* pacedsource()
{
    static const bool ready = [] {
        QProcess pactl;
        pactl.start(QStringLiteral("pactl"),
                    {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("modules")});
        pactl.waitForFinished(30000);
        if (!pactl.readAllStandardOutput().contains("module-loopback")) {
            pactl.start(QStringLiteral("pactl"),
                        {QStringLiteral("load-module"), QStringLiteral("module-loopback"),
                         QStringLiteral("source=sine"), QStringLiteral("sink=nullsink"),
                         QStringLiteral("latency_msec=60")});
            pactl.waitForFinished(30000);
        }
        // The monitor starts late until the loopback plays: wait for its first sound.
        QProcess parec;
        parec.start(QStringLiteral("parec"),
                    {QStringLiteral("--raw"), QStringLiteral("-d"), QStringLiteral("nullsink.monitor")});
        parec.waitForReadyRead(30000);
        parec.kill();
        parec.waitForFinished(30000);
        return true;
    }();
    (void)ready;
    return "nullsink.monitor";
}

// Its description, as the recorder lists it.
inline const char* pacedsourcedescription()
{
    pacedsource();
    return "Monitor of Null Output";
}

// The real-time source of the test sound server (a tone played into a null sink, heard through
// its monitor): paced like a microphone from the first moment. Tests of durations use it.
inline std::string realtimesource()
{
    const char* name = std::getenv("TARN_REALTIME_SOURCE");
    return name ? name : "realtime.monitor";
}

inline const char* realtimesourcedescription()
{
    return "Monitor of Realtime";
}

// The decoded sound of a file, mono at 48000 Hz.
inline std::vector<float> decodedmono(const QString& file)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), file, QStringLiteral("-ac"),
                  QStringLiteral("1"), QStringLiteral("-ar"), QStringLiteral("48000"), QStringLiteral("-f"),
                  QStringLiteral("f32le"), QStringLiteral("-")});
    ffmpeg.waitForFinished(120000);
    const QByteArray bytes = ffmpeg.readAllStandardOutput();
    std::vector<float> samples(static_cast<std::size_t>(bytes.size()) / sizeof(float));
    std::memcpy(samples.data(), bytes.constData(), samples.size() * sizeof(float));
    return samples;
}

// The frames ffmpeg decodes from a file (16-bit stereo at 48000 Hz, four bytes a frame).
inline long long decodedFrames(const QString& file)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-v"), QStringLiteral("quiet"), QStringLiteral("-i"), file, QStringLiteral("-f"),
                  QStringLiteral("s16le"), QStringLiteral("-")});
    ffmpeg.waitForFinished(120000);
    return ffmpeg.readAllStandardOutput().size() / 4;
}

// The 50 ms windows of the first `seconds` of a file whose loudness falls below half of the
// typical one: a gap, or silence at the start or the end. Each is given by its start in seconds.
inline std::vector<double> quietwindows(const QString& file, double seconds)
{
    constexpr std::size_t window = 2400;
    const std::vector<float> samples = decodedmono(file);
    const std::size_t count = static_cast<std::size_t>(seconds * 48000) / window;
    std::vector<double> loudness;
    for (std::size_t w = 0; w < count; ++w) {
        double sum = 0;
        for (std::size_t i = w * window; i < (w + 1) * window; ++i) {
            const double value = i < samples.size() ? samples[i] : 0.0;
            sum += value * value;
        }
        loudness.push_back(std::sqrt(sum / window));
    }
    std::vector<double> sorted = loudness;
    std::sort(sorted.begin(), sorted.end());
    const double typical = sorted.empty() ? 0 : sorted[sorted.size() / 2];
    std::vector<double> quiet;
    for (std::size_t w = 0; w < loudness.size(); ++w)
        if (!(loudness[w] >= typical / 2) || typical == 0)
            quiet.push_back(static_cast<double>(w * window) / 48000.0);
    return quiet;
}

// The duration in seconds that ffprobe reads from the container.
inline double duration(const QString& file)
{
    QProcess ffprobe;
    ffprobe.start(QStringLiteral("ffprobe"),
                  {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                   QStringLiteral("format=duration"), QStringLiteral("-of"), QStringLiteral("csv=p=0"), file});
    ffprobe.waitForFinished(60000);
    return ffprobe.readAllStandardOutput().trimmed().toDouble();
}

// What ffprobe reports of a file's first stream and its container, as key=value pairs.
inline std::map<std::string, std::string> probe(const QString& file)
{
    QProcess ffprobe;
    ffprobe.start(QStringLiteral("ffprobe"),
                  {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                   QStringLiteral(
                       "stream=codec_name,sample_rate,channels,bit_rate:format=duration,bit_rate:format_tags"),
                   QStringLiteral("-of"), QStringLiteral("default=noprint_wrappers=1"), file});
    ffprobe.waitForFinished(60000);
    std::map<std::string, std::string> values;
    values["exitcode"] = std::to_string(ffprobe.exitCode());
    for (const QByteArray& line : ffprobe.readAllStandardOutput().split('\n')) {
        const auto equals = line.indexOf('=');
        if (equals > 0)
            values.emplace(line.left(equals).toStdString(), line.mid(equals + 1).toStdString());
    }
    return values;
}

// True when ffmpeg decodes the whole file without an error.
inline bool decodescleanly(const QString& file)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), file, QStringLiteral("-f"),
                  QStringLiteral("null"), QStringLiteral("-")});
    ffmpeg.waitForFinished(60000);
    return ffmpeg.exitCode() == 0 && ffmpeg.readAllStandardError().trimmed().isEmpty();
}

// What ffprobe shows of the entries of a file (its -show_entries), one "key=value" a line.
inline QStringList probedentries(const QString& file, const QString& entries)
{
    QProcess ffprobe;
    ffprobe.start(QStringLiteral("ffprobe"),
                  {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"), entries,
                   QStringLiteral("-of"), QStringLiteral("default=noprint_wrappers=1"), file});
    ffprobe.waitForFinished(60000);
    return QString::fromUtf8(ffprobe.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

// A recording's chapters as (start in seconds, title): ffprobe's of an MP3 or OGG, and for a WMA
// those of the cue sheet beside it.
inline std::vector<std::pair<double, QString>> chaptersof(const QString& file)
{
    std::vector<std::pair<double, QString>> chapters;
    if (file.endsWith(QStringLiteral(".wma"))) {
        QFile cue(file.left(file.size() - 3) + QStringLiteral("cue"));
        if (!cue.open(QIODevice::ReadOnly))
            return chapters;
        const QRegularExpression index(QStringLiteral("^INDEX 01 (\\d+):(\\d+):(\\d+)$"));
        for (const QString& line : QString::fromUtf8(cue.readAll()).split(QStringLiteral("\r\n"))) {
            // A track's title is indented; the sheet's own is not.
            if (line.startsWith(QStringLiteral("    TITLE \"")))
                chapters.emplace_back(0.0, line.mid(11, line.size() - 12));
            const auto match = index.match(line.trimmed());
            if (match.hasMatch() && !chapters.empty())
                chapters.back().first = match.captured(1).toDouble() * 60 + match.captured(2).toDouble() +
                    match.captured(3).toDouble() / 75;
        }
        return chapters;
    }
    for (const QString& line : probedentries(file, QStringLiteral("chapter=start_time:chapter_tags=title"))) {
        if (line.startsWith(QStringLiteral("start_time=")))
            chapters.emplace_back(line.mid(11).toDouble(), QString());
        else if (line.startsWith(QStringLiteral("TAG:title=")) && !chapters.empty())
            chapters.back().second = line.mid(10);
    }
    return chapters;
}
