#pragma once
// The player and the recorder as a user runs them: installed side by side, on a desktop with a
// window manager and a sound server, playing a loopback station.
#include "player/catalogue/cataloguefile.h"
#include "platform/x11/windowlink/windowlink.h"
#include "tests/support/soundservices.h"
#include "tests/support/citests.h"
#include "tests/support/loopbackmedia.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <functional>
#include <numbers>

inline constexpr int tonehz = 660;  // neither the sound server's test sine (440) nor its real-time tone (1000)
inline const char* const playertitle = "Tarnby's Duririva RO raz Evere Player";
inline const char* const recorderTitle = "Tarnby's Audio Recorder";

inline bool eventually(const std::function<bool()>& condition, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > milliseconds)
            return false;
        QThread::msleep(50);
    }
    return true;
}

// The strength of one frequency in the sound (Goertzel), relative to the sound's power.
inline double share(const std::vector<float>& sound, double hz, double rate = 48000)
{
    const double coefficient = 2 * std::cos(2 * std::numbers::pi * hz / rate);
    double s1 = 0, s2 = 0, energy = 0;
    for (const float sample : sound) {
        const double s0 = sample + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
        energy += double(sample) * sample;
    }
    const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
    return energy > 0 ? 2 * power / (energy * double(sound.size())) : 0;
}

// The median of a frequency's share over the sound's 100 ms blocks. A player that catches up after
// a hiccup under load shifts the tone's phase; one sum over the whole sound would count that as
// the tone missing, while each block still hears it.
inline double medianshare(const std::vector<float>& sound, double hz)
{
    constexpr std::size_t block = 4800;
    std::vector<double> shares;
    for (std::size_t start = 0; start + block <= sound.size(); start += block)
        shares.push_back(share(std::vector<float>(sound.begin() + std::ptrdiff_t(start),
                                                  sound.begin() + std::ptrdiff_t(start + block)),
                               hz));
    if (shares.empty())
        return 0;
    std::nth_element(shares.begin(), shares.begin() + std::ptrdiff_t(shares.size() / 2), shares.end());
    return shares[shares.size() / 2];
}

// Running processes of a program, by the path of their executable, with their arguments.
inline std::vector<QStringList> running(const QString& program)
{
    std::vector<QStringList> found;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        if (QFile::symLinkTarget(QStringLiteral("/proc/") + entry + QStringLiteral("/exe")) != program)
            continue;
        QFile cmdline(QStringLiteral("/proc/") + entry + QStringLiteral("/cmdline"));
        if (cmdline.open(QIODevice::ReadOnly)) {
            QStringList arguments = QString::fromLocal8Bit(cmdline.readAll()).split(QChar(0), Qt::SkipEmptyParts);
            found.push_back(arguments.mid(1));
        }
    }
    return found;
}

class BothPrograms : public testing::Test {
protected:
    void SetUp() override
    {
        TARN_REQUIRE_COMPONENT(std::getenv("DISPLAY") && link.connected(), "an X11 display");
        TARN_REQUIRE_COMPONENT(eventually([&] { return link.stackingOrder().has_value(); }, 10000),
                               "a window manager (openbox)");
        TARN_REQUIRE_COMPONENT(std::getenv("PULSE_SERVER"), "the test sound server");
        // The player plays into a sink of its own, heard by the recorder through its monitor:
        // other tests on the same sound server may play into the default sink.
        QProcess pactl;
        pactl.start(QStringLiteral("pactl"),
                    {QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                     QStringLiteral("sink_name=") + sinkname,
                     QStringLiteral("sink_properties=device.description=") + sinkdescription});
        ASSERT_TRUE(pactl.waitForFinished(30000));
        ASSERT_EQ(pactl.exitCode(), 0) << pactl.readAllStandardError().toStdString();
        Fsinkmodule = QString::fromLatin1(pactl.readAllStandardOutput()).trimmed();
        TARN_REQUIRE_COMPONENT(media.ready(), "ffmpeg for the loopback station");
        ASSERT_TRUE(root.isValid());
        QProcess install;
        install.start(QStringLiteral("cmake"),
                      {QStringLiteral("--install"), QStringLiteral(TARN_BUILD_DIR), QStringLiteral("--prefix"),
                       prefix()});
        ASSERT_TRUE(install.waitForFinished(120000));
        ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().toStdString();

        for (const char* folder : {"home/Documents", "config", "data", "runtime"})
            ASSERT_TRUE(QDir().mkpath(root.filePath(QString::fromLatin1(folder))));
        QFile::setPermissions(root.filePath(QStringLiteral("runtime")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        StationTable table;
        StationRecord& station = table.append();
        station.name.setText("Tone Radio");
        station.streamUrl.setText(media.url("paced/tone.mp3"));
        // A name beyond ASCII, for names typed in another case.
        StationRecord& accented = table.append();
        accented.name.setText("Radio Café Ørsted");
        accented.streamUrl.setText(media.url("paced/tone.mp3"));
        const QString catalogue = root.filePath(QStringLiteral("data/TarnbySoftware/ZavoravoDEvavEduzuDevava"));
        ASSERT_TRUE(QDir().mkpath(catalogue));
        QFile file(catalogue + QStringLiteral("/stations.dat"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const std::string bytes = encodeCatalogue(table);
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        file.close();

        // The player high on the screen, so the recorder fits under it; the recorder hears what
        // the player plays.
        QSettings player(root.filePath(QStringLiteral("config/TarnbySoftware/ZavoravoDEvavEduzuDevava.ini")),
                         QSettings::IniFormat);
        player.setValue(QStringLiteral("Left"), QStringLiteral("60"));
        player.setValue(QStringLiteral("Top"), QStringLiteral("20"));
        QSettings recorder(root.filePath(QStringLiteral("config/TarnbySoftware/ZuzivErazirud.ini")),
                           QSettings::IniFormat);
        recorder.setValue(QStringLiteral("InputDeviceName"), QStringLiteral("Monitor of ") + sinkdescription);
    }

    void TearDown() override
    {
        if (!Fsinkmodule.isEmpty())
            QProcess::execute(QStringLiteral("pactl"), {QStringLiteral("unload-module"), Fsinkmodule});
        if (Fplayer.state() != QProcess::NotRunning) {
            Fplayer.kill();
            Fplayer.waitForFinished(10000);
        }
        // A recorder left behind by a failed test.
        for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs))
            if (QFile::symLinkTarget(QStringLiteral("/proc/") + entry + QStringLiteral("/exe")) == recorderpath())
                ::kill(entry.toInt(), SIGKILL);
    }

    QString prefix() const { return root.filePath(QStringLiteral("prefix")); }
    QString recorderpath() const { return prefix() + QStringLiteral("/bin/zededirarerovidor"); }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), root.filePath(QStringLiteral("home")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), root.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), root.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), root.filePath(QStringLiteral("runtime")));
        environment.remove(QStringLiteral("XDG_DOCUMENTS_DIR"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("PULSE_SINK"), sinkname);
        environment.insert(QStringLiteral("TARNTVRADIO_SHOWNPROBE"), QStringLiteral("1"));
        return environment;
    }

    void startplayer(const QStringList& arguments)
    {
        Fplayer.setProcessEnvironment(environment());
        Fplayer.start(prefix() + QStringLiteral("/bin/tarntvradio"), arguments);
        Fclock.start();
        ASSERT_TRUE(Fplayer.waitForStarted(30000));
    }

    struct Ended {
        int exitCode = -1;
        QString errors;
        qint64 milliseconds = 0;
    };

    // Runs one of the installed programs to its end (a later copy, a scheduled start).
    Ended runtoend(const QString& program, const QStringList& arguments, int timeout = 60000,
                   const QProcessEnvironment& variables = {}) const
    {
        QProcess process;
        process.setProcessEnvironment(variables.isEmpty() ? environment() : variables);
        QElapsedTimer clock;
        clock.start();
        process.start(prefix() + QStringLiteral("/bin/") + program, arguments);
        if (!process.waitForFinished(timeout)) {
            process.kill();
            process.waitForFinished(10000);
            return {-1, QStringLiteral("did not end"), clock.elapsed()};
        }
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAllStandardError()), clock.elapsed()};
    }

    void setplayersetting(const QString& key, const QString& value)
    {
        QSettings player(root.filePath(QStringLiteral("config/TarnbySoftware/ZavoravoDEvavEduzuDevava.ini")),
                         QSettings::IniFormat);
        player.setValue(key, value);
    }

    // The recorder's outer top-left corner sits on the player's bottom edge, 460 pixels left of its
    // right edge.
    bool docked()
    {
        const auto player = link.findWindow(playertitle);
        const auto recorder = link.findWindow(recorderTitle);
        if (!player || !recorder)
            return false;
        const auto p = link.outerBounds(*player);
        const auto r = link.outerBounds(*recorder);
        return p && r && r->left == p->left + p->width - 460 && r->top == p->top + p->height;
    }

    QStringList recordings() const
    {
        return QDir(root.filePath(QStringLiteral("home/Documents/TBAR audio recordings")))
            .entryList(QDir::Files, QDir::Name);
    }

    const QString sinkname = QStringLiteral("couplingsink");
    const QString sinkdescription = QStringLiteral("CouplingOutput");
    QString Fsinkmodule;
    X11WindowLink link;
    TLoopbackMedia media{tonehz};
    QTemporaryDir root;
    QProcess Fplayer;
    QElapsedTimer Fclock;
};
