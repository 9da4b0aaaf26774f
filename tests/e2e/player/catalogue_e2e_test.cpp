// The real player on a display of its own with a window manager, driven with keys as a user
// would: the catalogue survives deleting every station, an unwritable folder, a folder in its
// place, a signal, a file of more stations than the list holds; the window stays where it was.
#include "player/catalogue/cataloguefile.h"
#include "tests/support/loopbackstreams.h"
#include "tests/support/unwritablefolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <functional>
#include <optional>

namespace {
// Milliseconds. Besides the wait for the first window, this bounds the wait for the player's end
// in waitended() and killhard().
constexpr int startuptimeout = 60000;
constexpr int windowtimeout = 30000;
// Both titles are regular expressions, handed to xdotool's name search.
const QString mainwindowname = QStringLiteral("^Tarnby's Duririva RO raz Evere Player$");
// The main window's title begins with this same text, so the closing $ matters: without it a
// search for a message would also match the main window.
const QString messagename = QStringLiteral("^Tarnby's Duririva RO raz Evere$");
// Inside the window: the list's first row, below the menu bar.
const QPoint firstrow(60, 75);

// Decides in initTestCase() whether a missing tool fails the run or only skips it.
bool underci()
{
    return qEnvironmentVariable("CI") == QLatin1String("true");
}

// Xvfb on a display number it picks itself, with openbox: key presses sent here reach only the
// windows of this test.
class TPrivateDisplay {
public:
    // Brings up the X server first and the window manager second, because openbox needs the
    // display number that Xvfb reports. True means that both run and the window manager has
    // announced itself.
    bool start()
    {
        // With -displayfd 1 the server chooses a free display number and writes it to its standard
        // output, where the loop below picks it up.
        Fxvfb.start(QStringLiteral("Xvfb"),
                    {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                     QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!Fxvfb.waitForStarted(30000))
            return false;
        QByteArray number;
        // The number may arrive in pieces, so it counts as complete only with its newline: "1"
        // alone could be the start of "12". The short waits of 100 ms let the deadline be checked
        // in between.
        for (QDeadlineTimer deadline(30000); !number.contains('\n') && !deadline.hasExpired();) {
            Fxvfb.waitForReadyRead(100);
            number += Fxvfb.readAllStandardOutput();
        }
        if (!number.contains('\n'))
            return false;
        // Output of "7\n" becomes ":7". This has to be set before environment() is called for
        // openbox, since that is where DISPLAY comes from.
        Fdisplay = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
        Fopenbox.setProcessEnvironment(environment());
        Fopenbox.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        if (!Fopenbox.waitForStarted(30000))
            return false;
        // The window manager is up once it names itself on the root window.
        for (QDeadlineTimer deadline(30000); !deadline.hasExpired(); QTest::qWait(100))
            if (run({QStringLiteral("xprop"), QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                    .contains("window id"))
                return true;
        return false;
    }
    ~TPrivateDisplay()
    {
        // The window manager goes first, as it is a client of the server. Each gets up to five
        // seconds to end on its own.
        for (QProcess* process : {&Fopenbox, &Fxvfb}) {
            process->terminate();
            process->waitForFinished(5000);
        }
    }

    // A copy of the test's own environment with DISPLAY replaced, so a desktop the test was
    // started from is not used by programs launched with it.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), Fdisplay);
        return environment;
    }

    // A program's standard output on this display (empty when it failed).
    QByteArray run(const QStringList& command) const
    {
        // Blocks until the program ends, for at most 20 seconds. An empty result may also mean a
        // program that succeeded without printing anything, so callers that only send input do not
        // look at it.
        QProcess process;
        process.setProcessEnvironment(environment());
        process.start(command.front(), command.mid(1));
        if (!process.waitForFinished(20000) || process.exitCode() != 0)
            return {};
        return process.readAllStandardOutput();
    }

    // The newest window whose title matches, once there is one; 0 after the time is up.
    QString waitwindow(const QString& name, int timeout = windowtimeout) const
    {
        // Asks again every 100 ms, since a window appears some time after the action that opens
        // it. xdotool prints one window number per line and the last line is taken.
        for (QDeadlineTimer deadline(timeout); !deadline.hasExpired(); QTest::qWait(100)) {
            const QList<QByteArray> ids = run({QStringLiteral("xdotool"), QStringLiteral("search"),
                                               QStringLiteral("--onlyvisible"), QStringLiteral("--name"), name})
                                              .trimmed()
                                              .split('\n');
            // Splitting empty output still gives one empty element, so back() is valid when
            // nothing matched.
            if (!ids.back().isEmpty())
                return QString::fromLatin1(ids.back());
        }
        // A timeout is reported as an empty string, which the tests check with isEmpty().
        return {};
    }

    // Whether the window is gone from the screen (closed or hidden) before the time is up.
    bool waitgone(const QString& window, int timeout = windowtimeout) const
    {
        // The pattern "." matches every visible window with a title. The output is compared line
        // by line, so that window 123 is not taken for present because 1234 is listed.
        for (QDeadlineTimer deadline(timeout); !deadline.hasExpired(); QTest::qWait(100))
            if (!run({QStringLiteral("xdotool"), QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                      QStringLiteral("--name"), QStringLiteral(".")})
                     .split('\n')
                     .contains(window.toLatin1()))
                return true;
        return false;
    }

    // Brings the window to the front and presses the keys there, one after the other.
    void keys(const QString& window, const QStringList& keys) const
    {
        // The key commands below name no window and go to whichever has the focus, so the window
        // must be active first; --sync holds xdotool back until it is.
        run({QStringLiteral("xdotool"), QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
        for (const QString& key : keys) {
            run({QStringLiteral("xdotool"), QStringLiteral("key"), QStringLiteral("--clearmodifiers"), key});
            // Gives the player time to act on one key before the next arrives, for instance to
            // delete a row before alt+F4 closes the window.
            QTest::qWait(150);
        }
    }

    // A left click at a place inside the window.
    void click(const QString& window, QPoint at) const
    {
        run({QStringLiteral("xdotool"), QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
        // One xdotool call does both steps in order: it moves the pointer, with coordinates
        // counted from the window's own corner, and then clicks button 1.
        run({QStringLiteral("xdotool"), QStringLiteral("mousemove"), QStringLiteral("--window"), window,
             QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
        QTest::qWait(150);
    }

    // Types into whatever has the focus inside the window, 30 ms between characters. It sends no
    // Return; callers confirm with keys() afterwards.
    void type(const QString& window, const QString& text) const
    {
        run({QStringLiteral("xdotool"), QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
        run({QStringLiteral("xdotool"), QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text});
    }

    // The frame's top-left corner of a window: its inner corner less the frame's extents.
    std::optional<QPoint> frameposition(const QString& window) const
    {
        // xwininfo reports where the client area starts, not the frame around it, so the frame's
        // widths are fetched separately from the property the window manager sets.
        const QByteArray info = run({QStringLiteral("xwininfo"), QStringLiteral("-id"), window});
        const QByteArray extents =
            run({QStringLiteral("xprop"), QStringLiteral("-id"), window, QStringLiteral("_NET_FRAME_EXTENTS")});
        // The minus sign is allowed because a window may start left of the screen or above it.
        const auto x = QRegularExpression(QStringLiteral("Absolute upper-left X:\\s+(-?\\d+)")).match(info);
        const auto y = QRegularExpression(QStringLiteral("Absolute upper-left Y:\\s+(-?\\d+)")).match(info);
        const auto frame = QRegularExpression(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)")).match(extents);
        // Any one value missing makes the position unknown, as when the window manager has not set
        // the extents yet; fiveRestartsKeepThePlace() then simply asks again.
        if (!x.hasMatch() || !y.hasMatch() || !frame.hasMatch())
            return std::nullopt;
        // The extents come in the order left, right, top, bottom, hence captures 1 and 3. A client
        // area at 101,257 with extents 1, 1, 20, 5 gives a frame at 100,237.
        return QPoint(x.captured(1).toInt() - frame.captured(1).toInt(),
                      y.captured(1).toInt() - frame.captured(3).toInt());
    }

private:
    QProcess Fxvfb;
    QProcess Fopenbox;
    // The display's name with its colon, empty until start() has read the number; environment(),
    // and through it run(), depends on it.
    QString Fdisplay;
};

// One private set of folders for the player's settings and data.
class TPlayerHome {
public:
    TPlayerHome()
    {
        // The data folder must exist before write(), because opening a QFile creates the file but
        // not the folders above it.
        QDir().mkpath(datafolder());
        QDir().mkpath(runtime());
        // The XDG rules ask for a runtime folder that its owner alone can access, which is mode
        // 0700.
        QFile::setPermissions(runtime(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString root() const { return Froot.path(); }
    // TPlayer passes this as XDG_DATA_HOME, so the paths built on it here must match the ones the
    // player forms for itself.
    QString datahome() const { return root() + QStringLiteral("/data"); }
    QString datafolder() const { return datahome() + QStringLiteral("/TarnbySoftware/ZavoravoDEvavEduzuDevava"); }
    QString catalogue() const { return datafolder() + QStringLiteral("/stations.dat"); }
    QString runtime() const { return root() + QStringLiteral("/runtime"); }
    QString settingsfile() const
    {
        return root() + QStringLiteral("/config/TarnbySoftware/ZavoravoDEvavEduzuDevava.ini");
    }

    void seed(int stations) const { write(catalogueof(stations)); }
    // Builds the exact bytes of a catalogue: the header, then one record per station, named from
    // "Station 1" upwards. Zero stations gives the header alone. Tests use it both to seed a file
    // and as the expected result.
    static std::string catalogueof(int stations)
    {
        std::string bytes = catalogueHeader();
        StationRecord station;
        for (int i = 1; i <= stations; ++i) {
            station.name.setText("Station " + std::to_string(i));
            bytes += bytesOf(station);
        }
        return bytes;
    }
    void write(const std::string& bytes) const
    {
        QFile file(catalogue());
        // Opening with WriteOnly empties an existing file first. A failed check here marks the
        // test as failed but returns only from this helper.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    QByteArray contents(const QString& path) const
    {
        QFile file(path);
        // A missing or unreadable file gives an empty array, so a polling test can call this at
        // any moment.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    int stationsin(const QString& path) const
    {
        // The header is as long as one record, so it is taken off as one: a file of three record
        // lengths holds two stations, the header alone 0. A missing file has size 0 and gives -1.
        return static_cast<int>(QFileInfo(path).size() / static_cast<qint64>(stationRecordSize)) - 1;
    }

private:
    // Removes the whole tree when the home is destroyed. Tests declare the home before the player,
    // so the player ends first.
    QTemporaryDir Froot;
};

// The real player, started on the private display with the home's folders.
class TPlayer {
public:
    // Only starts the process; a test calls waitshown() before it sends any input. The XDG
    // variables point the player at the home's folders instead of the user's.
    TPlayer(const TPrivateDisplay& display, const TPlayerHome& home)
    {
        QProcessEnvironment environment = display.environment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.root() + QStringLiteral("/config"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.datahome());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.runtime());
        // Forces Qt's X11 backend, so that the window opens on the private display even when the
        // test runs inside a Wayland session.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("TARNTVRADIO_SHOWNPROBE"), QStringLiteral("1"));
        Fprocess.setProcessEnvironment(environment);
        Fprocess.start(QStringLiteral(TARNTVRADIO_PATH), {});
    }
    ~TPlayer()
    {
        // A failed QVERIFY leaves the test early with the player still running. Killing it here
        // keeps its window from being found by the next test on the shared display.
        if (Fprocess.state() != QProcess::NotRunning) {
            Fprocess.kill();
            Fprocess.waitForFinished(10000);
        }
    }
    // Waits for the word "shown" on the player's standard output.
    bool waitshown()
    {
        for (QDeadlineTimer deadline(startuptimeout); !deadline.hasExpired(); QTest::qWait(50)) {
            // Output is collected over all reads, because the word could be split between two of
            // them.
            Foutput += Fprocess.readAllStandardOutput();
            if (Foutput.contains("shown"))
                return true;
            // An ended player will show nothing more, so the wait stops at once instead of using
            // up the full minute.
            if (Fprocess.state() == QProcess::NotRunning)
                return false;
        }
        return false;
    }
    bool waitended()
    {
        // A process that already ended (while the test waited for something else) has ended.
        const bool ended = Fprocess.state() == QProcess::NotRunning || Fprocess.waitForFinished(startuptimeout);
        // Read after the wait, so that messages written during shutdown are included. errors()
        // stays empty until this has run.
        Ferrors += Fprocess.readAllStandardError();
        if (!ended)
            Ferrors += "[still running]";
        else if (Fprocess.exitStatus() != QProcess::NormalExit || Fprocess.exitCode() != 0)
            Ferrors += "[ended with " + QByteArray::number(Fprocess.exitCode()) + "]";
        // A player that dies of SIGTERM counts as crashed and gives false, so after terminate()
        // this demands that the player handles the signal and exits with 0.
        return ended && Fprocess.exitStatus() == QProcess::NormalExit && Fprocess.exitCode() == 0;
    }
    void terminate() { ::kill(static_cast<pid_t>(Fprocess.processId()), SIGTERM); }
    // The end of a crash or a power cut: no chance to save anything.
    void killhard()
    {
        ::kill(static_cast<pid_t>(Fprocess.processId()), SIGKILL);
        // Waiting for the end makes sure that the process can no longer touch the file when the
        // test reads it.
        Fprocess.waitForFinished(startuptimeout);
    }
    const QByteArray& errors() const { return Ferrors; }

private:
    QProcess Fprocess;
    QByteArray Foutput;
    QByteArray Ferrors;
};
}

// The tests share one display, but each makes its own home and starts its own player, so no
// settings or stations pass from one to another.
class TestCatalogueProcess : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        const bool tools = !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() &&
            !QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty() &&
            !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty();
        if (!tools || !Fdisplay.start()) {
            // On CI a missing tool is a failure, so the whole suite cannot drop out unnoticed;
            // elsewhere it is skipped.
            if (underci())
                QFAIL("Xvfb, openbox or xdotool missing or not starting");
            QSKIP("no private display");
        }
    }

    void deletingEveryStationSticksOverARestart()
    {
        TPlayerHome home;
        home.seed(1);
        {
            TPlayer player(Fdisplay, home);
            QVERIFY(player.waitshown());
            const QString window = Fdisplay.waitwindow(mainwindowname);
            QVERIFY(!window.isEmpty());
            // The first row of the list, then the Delete key there; the window manager's close.
            Fdisplay.click(window, firstrow);
            Fdisplay.keys(window, {QStringLiteral("Delete"), QStringLiteral("alt+F4")});
            // Called ahead of the check because it fills the errors that the check prints.
            const bool ended = player.waitended();
            QVERIFY2(ended, player.errors().constData());
        }
        // With its only station deleted, the file has shrunk to the header, which is one record
        // long.
        QCOMPARE(QFileInfo(home.catalogue()).size(), qint64(stationRecordSize));
        // A second start and a clean end must leave the empty catalogue empty.
        TPlayer again(Fdisplay, home);
        QVERIFY(again.waitshown());
        again.terminate();
        QVERIFY(again.waitended());
        QCOMPARE(home.stationsin(home.catalogue()), 0);
    }

    void aFileOfSixHundredIsKeptWholeAndTheUserTold()
    {
        TPlayerHome home;
        home.seed(600);
        // Taken before the player starts, because the catalogue itself is cut to 500 stations
        // later; the copy is compared with these bytes.
        const QByteArray original = [&] {
            QFile file(home.catalogue());
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        TPlayer player(Fdisplay, home);
        QVERIFY(player.waitshown());
        const QString notice = Fdisplay.waitwindow(messagename);
        QVERIFY2(!notice.isEmpty(), "no notice of the stations that did not fit");
        // Looked for while the notice is still open: the copy has to exist by the time the user is
        // told.
        const QStringList copies = QDir(home.datafolder()).entryList({QStringLiteral("stations.dat.bak-*")});
        QCOMPARE(copies.size(), 1);
        Fdisplay.keys(notice, {QStringLiteral("Return")});
        player.terminate();
        QVERIFY(player.waitended());
        QCOMPARE(home.stationsin(home.catalogue()), 500);
        QFile copy(home.datafolder() + QLatin1Char('/') + copies.front());
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QVERIFY(copy.readAll() == original);
    }

    void aDamagedFileIsKeptAsideAndItsStationsRecovered_data()
    {
        // 0 leaves the length alone and a positive number shortens the file. The negative value is
        // a marker: every byte is then overwritten.
        QTest::addColumn<int>("cut");  // bytes left off the end
        QTest::addColumn<bool>("headerdamaged");
        QTest::addColumn<int>("recovered");
        // The records themselves are untouched here, so all three stations are expected back. In
        // the next row the third record is incomplete and two remain; in the last row nothing can
        // be recovered.
        QTest::newRow("header damaged") << 0 << true << 3;
        QTest::newRow("cut inside the last station") << 100 << false << 2;
        QTest::newRow("random bytes") << -1 << false << 0;
    }

    void aDamagedFileIsKeptAsideAndItsStationsRecovered()
    {
        QFETCH(int, cut);
        QFETCH(bool, headerdamaged);
        QFETCH(int, recovered);
        TPlayerHome home;
        std::string bytes = TPlayerHome::catalogueof(3);
        if (headerdamaged)
            std::fill(bytes.begin(), bytes.begin() + 40, '\x5A');
        if (cut > 0)
            bytes.resize(bytes.size() - static_cast<std::size_t>(cut));
        // The bytes are computed from their index, so a failure can be repeated with the same
        // content.
        if (cut < 0)
            for (std::size_t i = 0; i < bytes.size(); ++i)
                bytes[i] = static_cast<char>((i * 2654435761u) >> 13);
        home.write(bytes);
        TPlayer player(Fdisplay, home);
        QVERIFY(player.waitshown());
        const QString notice = Fdisplay.waitwindow(messagename);
        QVERIFY2(!notice.isEmpty(), "no notice of the damaged file");
        const QStringList copies = QDir(home.datafolder()).entryList({QStringLiteral("stations.dat.damaged-*")});
        QCOMPARE(copies.size(), 1);
        // The copy set aside must equal the damaged file byte for byte, not the repaired one.
        QVERIFY(home.contents(home.datafolder() + QLatin1Char('/') + copies.front()) ==
                QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
        Fdisplay.keys(notice, {QStringLiteral("Return")});
        // The notice must have left the screen before the signal is sent, so that the player is
        // not ended in the middle of a message.
        QVERIFY(Fdisplay.waitgone(notice));
        player.terminate();
        QVERIFY(player.waitended());
        // The file is whole again, with every station that could be read.
        const std::string whole = TPlayerHome::catalogueof(recovered);
        // Comparing the whole file covers the rebuilt header as well as the stations. With two
        // recovered, the file must hold exactly "Station 1" and "Station 2" in that order.
        QVERIFY(home.contents(home.catalogue()) == QByteArray(whole.data(), static_cast<qsizetype>(whole.size())));
    }

    void aKilledPlayerHasSavedItsLastChange()
    {
        TPlayerHome home;
        const QByteArray seeded = seedandwait(home, 2);
        TPlayer player(Fdisplay, home);
        QVERIFY(!deletefirst(player).isEmpty());
        // Saved while the player runs, without its end: the file changes on its own.
        waitfile([&] { return home.contents(home.catalogue()) != seeded; });
        // SIGKILL cannot be handled, so whatever the file holds now was saved before the end.
        player.killhard();
        QCOMPARE(home.stationsin(home.catalogue()), 1);
        // The deleted first row was "Station 1", so the second station is the one that must
        // remain.
        QVERIFY(home.contents(home.catalogue()).contains("Station 2"));

        TPlayer next(Fdisplay, home);
        QVERIFY(next.waitshown());
        next.terminate();
        QVERIFY(next.waitended());
        QCOMPARE(home.stationsin(home.catalogue()), 1);
    }

    void aDeleteIsTakenBackWithControlZ()
    {
        TPlayerHome home;
        const QByteArray seeded = seedandwait(home, 2);
        TPlayer player(Fdisplay, home);
        const QString window = deletefirst(player);
        QVERIFY(!window.isEmpty());
        // No question: the station is gone, and saved so.
        waitfile([&] { return home.stationsin(home.catalogue()) == 1; });
        // waitfile() does not report a timeout, so the condition is checked again here.
        QCOMPARE(home.stationsin(home.catalogue()), 1);
        Fdisplay.keys(window, {QStringLiteral("ctrl+z")});
        waitfile([&] { return home.contents(home.catalogue()) == seeded; });
        player.terminate();
        QVERIFY(player.waitended());
        // Equal bytes mean that the station is back in its old place with its old content; a count
        // of two would not show that.
        QVERIFY(home.contents(home.catalogue()) == seeded);
    }

    void importedUntitledStreamsAreNamedFromWhatTheySay()
    {
        // Declared before the player, so the streams are still being served for as long as the
        // player runs.
        LoopbackStreams streams;
        QVERIFY(streams.listening());
        streams.names["/one"] = "Loopback Jazz";
        // The name holds the single byte E9, and the check on the saved file looks for that same
        // byte.
        streams.names["/two"] = "Caf\xE9 del Mar";  // Latin-1
        TPlayerHome home;
        const QString playlist = home.root() + QStringLiteral("/untitled.m3u");
        {
            QFile file(playlist);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Bare addresses, one per line, with no title lines, so the names have to come from
            // the streams.
            file.write(QByteArray::fromStdString(streams.url("/one") + "\n" + streams.url("/two") + "\n"));
        }
        home.seed(0);
        TPlayer player(Fdisplay, home);
        QVERIFY(player.waitshown());
        const QString window = Fdisplay.waitwindow(mainwindowname);
        QVERIFY(!window.isEmpty());
        Fdisplay.keys(window, {QStringLiteral("alt+f"), QStringLiteral("i")});
        const QString chooser = Fdisplay.waitwindow(QStringLiteral("^Import Playlist$"));
        QVERIFY(!chooser.isEmpty());
        Fdisplay.type(chooser, playlist);
        Fdisplay.keys(chooser, {QStringLiteral("Return")});
        // Both stations saved under the names their streams give, with no question asked.
        waitfile([&] { return home.stationsin(home.catalogue()) == 2; });
        QCOMPARE(home.stationsin(home.catalogue()), 2);
        const QByteArray saved = home.contents(home.catalogue());
        QVERIFY2(saved.contains("Loopback Jazz") && saved.contains("Caf\xE9 del Mar"), saved.constData());
        // A name made from the host and path must not be left in the file once the stream has
        // given its own.
        QVERIFY(!saved.contains("127.0.0.1 one"));
        player.terminate();
        QVERIFY2(player.waitended(), player.errors().constData());
    }

    void aFailedSaveAsksAndOnlyDiscardLetsGo_data()
    {
        // True puts a folder where the catalogue file belongs; false keeps the file but makes the
        // folder around it unwritable.
        QTest::addColumn<bool>("folderinplace");
        QTest::addColumn<QString>("answer");
        QTest::newRow("unwritable, discard") << false << QStringLiteral("discard");
        QTest::newRow("unwritable, retry") << false << QStringLiteral("retry");
        QTest::newRow("unwritable, save as") << false << QStringLiteral("saveas");
        QTest::newRow("folder in place, discard") << true << QStringLiteral("discard");
        QTest::newRow("folder in place, save as") << true << QStringLiteral("saveas");
    }

    void aFailedSaveAsksAndOnlyDiscardLetsGo()
    {
        QFETCH(bool, folderinplace);
        QFETCH(QString, answer);
        TPlayerHome home;
        // Engaged only in the unwritable cases. It is filled after seeding, since the seed has to
        // be written while the folder is still open.
        std::optional<testsupport::TUnwritableFolder> locked;
        if (folderinplace) {
            QVERIFY(QDir().mkpath(home.catalogue()));
        } else {
            home.seed(2);
            locked.emplace(home.datafolder().toStdString());
            QVERIFY(locked->ok());
        }
        TPlayer player(Fdisplay, home);
        QVERIFY(player.waitshown());
        const QString window = Fdisplay.waitwindow(mainwindowname);
        // Opens the dialog for a new station. Adding "Mine" gives the player a change that it
        // cannot save.
        Fdisplay.keys(window, {QStringLiteral("ctrl+a")});
        const QString dialog = Fdisplay.waitwindow(QStringLiteral("^Edit Station Details$"));
        QVERIFY(!dialog.isEmpty());
        Fdisplay.type(dialog, QStringLiteral("Mine"));
        Fdisplay.keys(dialog, {QStringLiteral("Return")});
        Fdisplay.keys(window, {QStringLiteral("alt+F4")});
        const QString box = Fdisplay.waitwindow(messagename);
        QVERIFY2(!box.isEmpty(), "no question after the failed save");
        // Lies above the player's own data folder, so neither the lock nor the folder in place
        // gets in its way.
        const QString elsewhere = home.datahome() + QStringLiteral("/mine.dat");
        if (answer == QLatin1String("discard")) {
            Fdisplay.keys(box, {QStringLiteral("alt+d")});
        } else if (answer == QLatin1String("retry")) {
            Fdisplay.keys(box, {QStringLiteral("alt+r")});  // still refused: asked again
            // The repeated question has the same title as the first, so a pause lets the first one
            // close before the search.
            QTest::qWait(500);
            const QString again = Fdisplay.waitwindow(messagename);
            QVERIFY(!again.isEmpty());
            // With the folder writable again, the second retry can succeed and the player may end.
            locked->release();
            Fdisplay.keys(again, {QStringLiteral("alt+r")});
        } else {
            Fdisplay.keys(box, {QStringLiteral("alt+a")});
            const QString chooser = Fdisplay.waitwindow(QStringLiteral("^Save the stations as$"));
            QVERIFY(!chooser.isEmpty());
            Fdisplay.type(chooser, elsewhere);
            Fdisplay.keys(chooser, {QStringLiteral("Return")});
        }
        QVERIFY2(player.waitended(), player.errors().constData());
        if (locked)
            locked->release();
        const int seeded = folderinplace ? -1 : 2;
        // A successful retry stores the two seeded stations plus the new one. After discard or
        // save as, the catalogue keeps its two.
        if (answer == QLatin1String("retry"))
            QCOMPARE(home.stationsin(home.catalogue()), 3);
        else if (!folderinplace)
            QCOMPARE(home.stationsin(home.catalogue()), seeded);
        // The other file receives the full list: only "Mine" when a folder stood in the
        // catalogue's place, otherwise the two seeded stations and "Mine".
        if (answer == QLatin1String("saveas"))
            QCOMPARE(home.stationsin(elsewhere), folderinplace ? 1 : 3);
        if (folderinplace)
            QVERIFY(QFileInfo(home.catalogue()).isDir());
        // Once the user has answered the question, no recovery file may remain; that file belongs
        // to the end by signal, tested below.
        QVERIFY(!QFile::exists(home.datahome() + QStringLiteral("/tarntvradio-stations.recovery")));
    }

    void aSignalKeepsARecoveryThatTheNextStartLoads()
    {
        TPlayerHome home;
        home.seed(2);
        const QString recovery = home.datahome() + QStringLiteral("/tarntvradio-stations.recovery");
        {
            // The inner block limits the lock to the first run, because the second start has to
            // save into this folder.
            testsupport::TUnwritableFolder locked(home.datafolder().toStdString());
            QVERIFY(locked.ok());
            TPlayer player(Fdisplay, home);
            QVERIFY(player.waitshown());
            const QString window = Fdisplay.waitwindow(mainwindowname);
            Fdisplay.click(window, firstrow);
            Fdisplay.keys(window, {QStringLiteral("Delete")});
            player.terminate();
            const bool ended = player.waitended();
            QVERIFY2(ended, player.errors().constData());
            // The player still exits with 0 although the save failed; its error output must name
            // both the catalogue and the recovery file.
            QVERIFY2(player.errors().contains("could not be saved to " + home.catalogue().toUtf8()),
                     player.errors().constData());
            QVERIFY(player.errors().contains(recovery.toUtf8()));
        }
        // The deletion is only in the recovery file, with one station, while the catalogue still
        // has both.
        QCOMPARE(home.stationsin(recovery), 1);
        QCOMPARE(home.stationsin(home.catalogue()), 2);

        TPlayer next(Fdisplay, home);
        QVERIFY(next.waitshown());
        const QString offer = Fdisplay.waitwindow(messagename);
        QVERIFY2(!offer.isEmpty(), "the recovery was not offered");
        Fdisplay.keys(offer, {QStringLiteral("alt+y")});
        // The answer is taken once the question has left the screen; ending sooner would leave it open.
        QVERIFY(Fdisplay.waitgone(offer));
        next.terminate();
        QVERIFY(next.waitended());
        // The accepted recovery has become the catalogue, and its file is removed so that it is
        // not offered again.
        QCOMPARE(home.stationsin(home.catalogue()), 1);
        QVERIFY(!QFile::exists(recovery));
    }

    void fiveRestartsKeepThePlace_data()
    {
        QTest::addColumn<QPoint>("saved");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("on the screen") << QPoint(100, 237) << QPoint(100, 237);
        // A top of -40 would hide the title bar, so the window is expected at 0, with its left
        // edge unchanged.
        QTest::newRow("above the top") << QPoint(100, -40) << QPoint(100, 0);
    }

    void fiveRestartsKeepThePlace()
    {
        QFETCH(QPoint, saved);
        QFETCH(QPoint, expected);
        TPlayerHome home;
        {
            // The block ends the QSettings object, which writes the values to disk before the
            // player reads them.
            QSettings settings(home.settingsfile(), QSettings::IniFormat);
            settings.setValue(QStringLiteral("Left"), QString::number(saved.x()));
            settings.setValue(QStringLiteral("Top"), QString::number(saved.y()));
            settings.setValue(QStringLiteral("Width"), QStringLiteral("700"));
            settings.setValue(QStringLiteral("Height"), QStringLiteral("531"));
        }
        // Each start works from the place that the one before it stored, so a small error adds up:
        // a title bar of 20 pixels counted wrongly each time would move the window by 100.
        for (int start = 1; start <= 5; ++start) {
            TPlayer player(Fdisplay, home);
            QVERIFY(player.waitshown());
            const QString window = Fdisplay.waitwindow(mainwindowname);
            std::optional<QPoint> frame;
            // The window manager may still be placing the window when it is first found, so this
            // reads until the place is exact or the time is up. The last reading is kept for the
            // check.
            for (QDeadlineTimer deadline(windowtimeout); !deadline.hasExpired(); QTest::qWait(100)) {
                frame = Fdisplay.frameposition(window);
                if (frame && frame->x() == expected.x() && frame->y() == expected.y())
                    break;
            }
            player.terminate();
            QVERIFY(player.waitended());
            const QSettings settings(home.settingsfile(), QSettings::IniFormat);
            const QPoint stored(settings.value(QStringLiteral("Left")).toInt(),
                                settings.value(QStringLiteral("Top")).toInt());
            // The frame may be off by one pixel in one direction: 101,237 passes for 100,237,
            // while 101,238 has a distance of 2 and fails.
            QVERIFY2(frame && (*frame - expected).manhattanLength() <= 1,
                     qPrintable(QStringLiteral("start %1: frame at %2,%3")
                                    .arg(start)
                                    .arg(frame ? frame->x() : -1)
                                    .arg(frame ? frame->y() : -1)));
            // The stored place is checked as well, since the next start depends on it; here each
            // coordinate may differ by one.
            QVERIFY2(std::abs(stored.x() - expected.x()) <= 1 && std::abs(stored.y() - expected.y()) <= 1,
                     qPrintable(QStringLiteral("start %1: stored %2,%3").arg(start).arg(stored.x()).arg(stored.y())));
        }
    }

private:
    // Returns the bytes as they are on disk, for tests that later look for any change or for an
    // exact return to the start.
    static QByteArray seedandwait(const TPlayerHome& home, int stations)
    {
        home.seed(stations);
        return home.contents(home.catalogue());
    }

    // Waits for the shown player's window and deletes its first row with the Delete key.
    QString deletefirst(TPlayer& player)
    {
        // An empty result tells the caller that the player did not show itself; callers check it
        // before going on.
        if (!player.waitshown())
            return {};
        const QString window = Fdisplay.waitwindow(mainwindowname);
        Fdisplay.click(window, firstrow);
        Fdisplay.keys(window, {QStringLiteral("Delete")});
        return window;
    }

    // The player saves on its own a moment after a change: waits (boundedly) until the file shows it.
    static void waitfile(const std::function<bool()>& done)
    {
        // The condition is tried before the first pause, so a file that is already right costs no
        // waiting. A timeout is silent, and callers check the file again.
        for (QDeadlineTimer deadline(windowtimeout); !done() && !deadline.hasExpired(); QTest::qWait(50)) {}
    }

    // Started once in initTestCase() and used by all tests, one after another.
    TPrivateDisplay Fdisplay;
};

// The test itself opens no windows, so it runs without a GUI application and needs no display
// before Xvfb is up.
QTEST_GUILESS_MAIN(TestCatalogueProcess)
#include "catalogue_e2e_test.moc"
