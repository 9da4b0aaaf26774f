// The real player as a process: one copy at a time, and its ordinary shut-down on signals.
#include "player/catalogue/cataloguefile.h"
#include "tests/support/playerenvironment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>

namespace {
// Milliseconds; the waits for a process to end use it as well.
constexpr int startuptimeout = 60000;

// Looks only at the variable; whether a display answers there shows when the player starts.
bool displayavailable()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY");
}

// A player process with its own settings, data and runtime folders.
class TPlayerRun {
public:
    // Does not start the process. Two runs given the same root share all their folders, which is
    // how a second copy can meet the first.
    explicit TPlayerRun(const QString& root)
    {
        QProcessEnvironment environment = playerenvironment(root);
        Fprocess.setProcessEnvironment(environment);
        QObject::connect(&Fprocess, &QProcess::readyReadStandardOutput,
                         [this] { Foutput += Fprocess.readAllStandardOutput(); });
    }
    // Ends a player that a failed check left running, so that it does not outlive its test or keep
    // using the temporary folder.
    ~TPlayerRun()
    {
        if (Fprocess.state() != QProcess::NotRunning) {
            Fprocess.kill();
            Fprocess.waitForFinished(10000);
        }
    }

    void start() { Fprocess.start(QStringLiteral(TARNTVRADIO_PATH), {}); }
    // Searches the whole output for the word, not for a line of its own.
    bool shown() const { return Foutput.contains("shown"); }
    QProcess& process() { return Fprocess; }
    // Reading takes the text out of the process's buffer, so a second call returns only what came
    // since.
    QByteArray errors() { return Fprocess.readAllStandardError(); }

private:
    QProcess Fprocess;
    QByteArray Foutput;
};

QString datafolder(const QString& root)
{
    return root + QStringLiteral("/data/TarnbySoftware/ZavoravoDEvavEduzuDevava");
}

QString settingsfile(const QString& root)
{
    return root + QStringLiteral("/config/TarnbySoftware/ZavoravoDEvavEduzuDevava.ini");
}

// A catalogue of three stations whose meaningless bytes are not zero, as an older program may
// have left them: what the player writes back is the same catalogue in its clean form.
std::string untidycatalogue()
{
    // Four records: number 0 is the header and 1 to 3 are the stations. Every byte not set below
    // keeps the filler 0xAA.
    std::string bytes(stationRecordSize * 4, '\xAA');
    // Writes a length byte and then the text, so "Station 1" becomes 9 and nine characters. The
    // replaced range is as long as the text, so the total size stays the same and the filler after
    // the text remains.
    auto putshort = [&bytes](std::size_t at, std::string_view text) {
        bytes[at] = static_cast<char>(text.size());
        bytes.replace(at + 1, text.size(), text);
    };
    putshort(0, ":2.14");
    for (std::size_t record = 1; record <= 3; ++record) {
        const std::size_t at = record * stationRecordSize;
        putshort(at, "Station " + std::to_string(record));
        // The flags and the eight modified bytes get definite values, since filler there would be
        // read as data. Using offsetof relies on StationRecord having the same layout in memory as
        // in the file.
        bytes[at + offsetof(StationRecord, tv)] = 0;
        bytes[at + offsetof(StationRecord, favorite)] = 1;
        bytes[at + offsetof(StationRecord, mp3Pro)] = 0;
        std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(at + offsetof(StationRecord, modifiedBytes)), 8, '\0');
    }
    return bytes;
}
}

class TestPlayerProcess : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function and data row; a failure or skip here keeps the test itself
    // from running.
    void init()
    {
        if (displayavailable())
            return;
        if (qEnvironmentVariable("CI") == QLatin1String("true"))
            QFAIL("no DISPLAY: run the tests under scripts/with-test-services.sh");
        QSKIP("no DISPLAY");
    }

    void secondCopyWakesTheFirstAndEnds()
    {
        QTemporaryDir root;
        // The runtime folder must exist before either copy starts, and both copies use this one.
        QVERIFY(QDir().mkpath(root.path() + QStringLiteral("/runtime")));
        QFile::setPermissions(root.path() + QStringLiteral("/runtime"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        TPlayerRun first(root.path());
        first.start();
        QTRY_VERIFY_WITH_TIMEOUT(first.shown() || first.process().state() == QProcess::NotRunning, startuptimeout);
        QVERIFY2(first.shown(), first.errors().constData());

        // The same root as the first copy; with another one, the two would have nothing in common
        // to notice each other by.
        TPlayerRun second(root.path());
        second.start();
        QVERIFY(second.process().waitForFinished(startuptimeout));
        QCOMPARE(second.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.process().exitCode(), 0);
        // Ending with code 0 is not enough: the second copy must also never have reported a
        // window.
        QVERIFY(!second.shown());

        // The first copy must have outlived the second one's visit before it is asked to end.
        QCOMPARE(first.process().state(), QProcess::Running);
        first.process().terminate();
        QVERIFY(first.process().waitForFinished(startuptimeout));
        QCOMPARE(first.process().exitCode(), 0);
    }

    void signalEndsThroughTheOrdinaryShutDown_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGHUP") << SIGHUP;
    }

    void signalEndsThroughTheOrdinaryShutDown()
    {
        QFETCH(int, signal);
        QTemporaryDir root;
        QVERIFY(QDir().mkpath(root.path() + QStringLiteral("/runtime")));
        QFile::setPermissions(root.path() + QStringLiteral("/runtime"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(QDir().mkpath(datafolder(root.path())));
        // Kept for the end of the test, where the saved file is compared both with these bytes and
        // with their clean form.
        const std::string seeded = untidycatalogue();
        {
            // The file is closed at the end of this block, so its content is written out before
            // the player starts.
            QFile file(datafolder(root.path()) + QStringLiteral("/stations.dat"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(seeded.data(), static_cast<qint64>(seeded.size()));
        }

        TPlayerRun run(root.path());
        run.start();
        QTRY_VERIFY_WITH_TIMEOUT(run.shown() || run.process().state() == QProcess::NotRunning, startuptimeout);
        QVERIFY2(run.shown(), run.errors().constData());
        // There is no settings file while the player runs, so the one read at the end can only
        // come from the shut-down.
        QVERIFY(!QFile::exists(settingsfile(root.path())));

        QCOMPARE(::kill(static_cast<pid_t>(run.process().processId()), signal), 0);
        QVERIFY(run.process().waitForFinished(startuptimeout));
        // A process ended by the signal's default action would show a crash exit here; a normal
        // exit means that the player handled the signal.
        QCOMPARE(run.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.process().exitCode(), 0);

        QFile file(datafolder(root.path()) + QStringLiteral("/stations.dat"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray saved = file.readAll();
        StationTable table;
        // The expected content is made from the same bytes the player was given, by decoding and
        // encoding them again.
        decodeCatalogue(seeded, table);
        QCOMPARE(table.count(), 3);
        const std::string expected = encodeCatalogue(table);
        // Shows that the player did write the file: had it been left alone, the filler bytes would
        // still be there.
        QVERIFY(saved.toStdString() != seeded);
        QVERIFY(saved.toStdString() == expected);

        const QSettings settings(settingsfile(root.path()), QSettings::IniFormat);
        QStringList keys = settings.allKeys();
        // Sorting makes the comparison independent of the order in the file. The order is
        // case-sensitive, so the list below has LBTopIndex before Left, and a new key must be put
        // in at its sorted place.
        keys.sort();
        QCOMPARE(keys,
                 (QStringList{"Bandwidth", "FavoritesOnly", "Height", "LBIndex", "LBTopIndex", "Left", "LinkToRecorder",
                              "Maximized", "NoMPMsg", "NoRAMsg", "NotifyTitles", "SaveDir", "ShowRadio", "Top",
                              "Width"}));
        QCOMPARE(settings.value(QStringLiteral("LBIndex")).toString(), QStringLiteral("0"));
    }
};

QTEST_GUILESS_MAIN(TestPlayerProcess)
#include "player_e2e_test.moc"
