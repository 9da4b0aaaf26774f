#pragma once
#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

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
    static char name[] = "platform_recorderencoders_tests";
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
