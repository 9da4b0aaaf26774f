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

namespace {

constexpr int tonehz = 660;  // neither the sound server's test sine (440) nor its real-time tone (1000)
const char* const playertitle = "Tarnby's Duririva RO raz Evere Player";
const char* const recordertitle = "Tarnby's Audio Recorder";

bool eventually(const std::function<bool()>& condition, int milliseconds)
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
double share(const std::vector<float>& sound, double hz, double rate = 48000)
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
double medianshare(const std::vector<float>& sound, double hz)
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
std::vector<QStringList> running(const QString& program)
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
        TARN_REQUIRE_COMPONENT(eventually([&] { return link.stackingorder().has_value(); }, 10000),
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

    void startplayer(const QStringList& arguments)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), root.filePath(QStringLiteral("home")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), root.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), root.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), root.filePath(QStringLiteral("runtime")));
        environment.remove(QStringLiteral("XDG_DOCUMENTS_DIR"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("PULSE_SINK"), sinkname);
        Fplayer.setProcessEnvironment(environment);
        Fplayer.start(prefix() + QStringLiteral("/bin/tarntvradio"), arguments);
        Fclock.start();
        ASSERT_TRUE(Fplayer.waitForStarted(30000));
    }

    // The recorder's outer top-left corner sits on the player's bottom edge, 460 pixels left of its
    // right edge.
    bool docked()
    {
        const auto player = link.findwindow(playertitle);
        const auto recorder = link.findwindow(recordertitle);
        if (!player || !recorder)
            return false;
        const auto p = link.outerbounds(*player);
        const auto r = link.outerbounds(*recorder);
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
    TX11WindowLink link;
    TLoopbackMedia media{tonehz};
    QTemporaryDir root;
    QProcess Fplayer;
    QElapsedTimer Fclock;
};

TEST_F(BothPrograms, ScheduledRecordingOfOneMinute)
{
    startplayer({QStringLiteral("RECORD"), QStringLiteral("1"), QStringLiteral("Tone"), QStringLiteral("Radio")});
    ASSERT_TRUE(eventually([&] { return link.findwindow(recordertitle).has_value(); }, 30000));
    EXPECT_EQ(running(recorderpath()), std::vector<QStringList>{QStringList{QStringLiteral("1")}});
    EXPECT_TRUE(eventually([&] { return docked(); }, 10000));
    const qint64 docktime = Fclock.elapsed();

    ASSERT_TRUE(eventually([&] { return running(recorderpath()).empty(); }, 120000));
    const qint64 recorderend = Fclock.elapsed();
    ASSERT_TRUE(Fplayer.waitForFinished(60000));
    const qint64 playerend = Fclock.elapsed();
    EXPECT_EQ(Fplayer.exitCode(), 0);
    std::printf("e2e timings: docked %.1f s, recorder ended %.1f s, player ended %.1f s after start\n",
                double(docktime) / 1000, double(recorderend) / 1000, double(playerend) / 1000);
    // One minute of recording plus the recorder's start; the player's quit tick is 63 s after
    // its first showing.
    EXPECT_GT(recorderend, 59000);
    EXPECT_GE(playerend, 63000);
    EXPECT_LT(playerend, 90000);
    EXPECT_LE(recorderend, playerend);  // the two ends may fall into one look at the processes

    const QStringList files = recordings();
    ASSERT_EQ(files.size(), 1);
    const QString file = root.filePath(QStringLiteral("home/Documents/TBAR audio recordings/")) + files.first();
    EXPECT_TRUE(decodescleanly(file));
    EXPECT_NEAR(duration(file), 60.0, 1.0);
    const std::vector<float> sound = decodedmono(file);
    ASSERT_GT(sound.size(), 48000u * 50);
    // The middle of the recording: the station's tone, not silence and not the test sines.
    const std::vector<float> middle(sound.begin() + 48000 * 20, sound.begin() + 48000 * 40);
    double energy = 0;
    for (const float sample : middle)
        energy += double(sample) * sample;
    EXPECT_GT(std::sqrt(energy / double(middle.size())), 0.05);
    EXPECT_GT(medianshare(middle, tonehz), 0.5);
    EXPECT_LT(medianshare(middle, 440), 0.05);
    EXPECT_LT(medianshare(middle, 1000), 0.05);
}

TEST_F(BothPrograms, LinkedRecorderFollowsThePlayerAndEndsWithIt)
{
    startplayer({});
    ASSERT_TRUE(eventually([&] { return link.findwindow(recordertitle).has_value(); }, 30000));
    EXPECT_EQ(running(recorderpath()), std::vector<QStringList>{QStringList{}});
    ASSERT_TRUE(eventually([&] { return docked(); }, 10000));
    const TWindowId player = *link.findwindow(playertitle);
    const TWindowId recorder = *link.findwindow(recordertitle);

    link.minimise(player);
    EXPECT_TRUE(eventually([&] { return link.isminimised(player) && link.isminimised(recorder); }, 10000));
    link.restore(player);
    EXPECT_TRUE(eventually([&] { return !link.isminimised(player) && !link.isminimised(recorder); }, 10000));

    link.move(player, 200, 40);
    EXPECT_TRUE(eventually([&] { return link.outerbounds(player)->left == 200 && docked(); }, 10000));

    // The ordinary shut-down (as File > Quit) ends the recorder without its close query.
    Fplayer.terminate();
    ASSERT_TRUE(Fplayer.waitForFinished(30000));
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(eventually([&] { return running(recorderpath()).empty(); }, 10000));
    std::printf("e2e timings: recorder ended %.1f s after the player\n", double(clock.elapsed()) / 1000);
}

}  // namespace
