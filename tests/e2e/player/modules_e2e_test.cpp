// The real player as a process with one engine module made unloadable (the file absent, or not a
// module at all): that engine counts as not installed, its notice shows, and the others play.
#include "player/catalogue/cataloguefile.h"
#include "tests/support/loopbackmedia.h"
#include "tests/support/playerenvironment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
// Milliseconds, allowed to each single wait and not to a whole test, so a test with two waits and
// a shut-down may take three times as long.
constexpr int runtimeout = 60000;

void requirecomponent(bool available, const char* what)
{
    // QFAIL and QSKIP both return from the function they stand in, so they need a void function,
    // and the first one reached decides the result.
    if (available)
        return;
    // Only the exact value "true" turns a missing component into a failure; an unset CI or another
    // value, such as "1", leads to the skip below.
    if (qEnvironmentVariable("CI") == QLatin1String("true"))
        QFAIL(qPrintable(QStringLiteral("missing component: ") + what));
    QSKIP(qPrintable(QStringLiteral("missing component: ") + what));
}

// What a module folder holds instead of one module.
enum class TBroken { none, absent, damaged };

// A player process with private folders, a module folder of its own copied from the build's, and
// one station in its catalogue, which its command line asks for.
class TModulesRun {
public:
    // Everything the player reads at its start is put in place first: folders, modules, catalogue,
    // settings and environment. The process starts in the last statement, so anything added for it
    // must come before that.
    TModulesRun(const QString& brokenmodule, TBroken broken, const std::string& stationurl, bool notices)
    {
        const QString root = Froot.path();
        const QString data = root + QStringLiteral("/data/TarnbySoftware/ZavoravoDEvavEduzuDevava");
        const QString modules = root + QStringLiteral("/modules");
        QDir().mkpath(data);
        QDir().mkpath(modules);
        QDir().mkpath(root + QStringLiteral("/runtime"));
        // Owner-only access (0700) is what the XDG rules ask of a runtime folder.
        QFile::setPermissions(root + QStringLiteral("/runtime"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QDir built(QStringLiteral(TARN_MODULE_BUILD_DIR));
        // Copies are used so that removing or overwriting a module below touches this run's folder
        // alone and leaves the build's own files whole for the next row.
        for (const QString& file : built.entryList({QStringLiteral("*.so")}, QDir::Files))
            QFile::copy(built.filePath(file), modules + u'/' + file);
        Fmodules = built.entryList({QStringLiteral("*.so")}, QDir::Files).size();
        const QString target = modules + u'/' + brokenmodule + QStringLiteral(".so");
        // Both broken kinds start by taking the copy away; the damaged kind then writes a new file
        // under the same name. With none, the module name is empty and the target is not touched.
        if (broken != TBroken::none)
            QFile::remove(target);
        // The file begins with the four ELF magic bytes and goes on with plain text, so it exists
        // under the right name but cannot be loaded. The literal is split because a hex escape
        // takes in every hex digit after it: unsplit, the E of ELF would become part of the
        // escape.
        if (broken == TBroken::damaged) {
            QFile file(target);
            if (file.open(QIODevice::WriteOnly))
                file.write("\x7f"
                           "ELF but nothing of a module after it");
        }

        StationTable table;
        StationRecord& station = table.append();
        station.name.setText("Tone");
        station.streamUrl.setText(stationurl);
        const std::string bytes = encodeCatalogue(table);
        QFile catalogue(data + QStringLiteral("/stations.dat"));
        if (catalogue.open(QIODevice::WriteOnly))
            catalogue.write(bytes.data(), static_cast<qint64>(bytes.size()));
        QSettings settings(root + QStringLiteral("/config/TarnbySoftware/ZavoravoDEvavEduzuDevava.ini"),
                           QSettings::IniFormat);
        // No recorder is started along, wherever one is installed.
        settings.setValue(QStringLiteral("LinkToRecorder"), QStringLiteral("0"));
        // Both keys are set to 1 to keep the notices of missing engines away. When notices are
        // wanted the keys are left out altogether, not set to 0.
        if (!notices) {
            settings.setValue(QStringLiteral("NoMPMsg"), QStringLiteral("1"));
            settings.setValue(QStringLiteral("NoRAMsg"), QStringLiteral("1"));
        }
        // Writes the file now. The settings object lives until the end of the constructor, which
        // is after the process has been started, so its destructor would write too late.
        settings.sync();

        QProcessEnvironment environment = playerenvironment(root);
        environment.insert(QStringLiteral("TARNTVRADIO_MODULES"), modules);
        Fprocess.setProcessEnvironment(environment);
        // Connected before the start so that no output is missed. The text is gathered while
        // events are processed, which the QTRY waits of the tests do between their checks.
        QObject::connect(&Fprocess, &QProcess::readyReadStandardOutput,
                         [this] { Foutput += Fprocess.readAllStandardOutput(); });
        // The argument is the name given to the catalogue's one station above; the two must stay
        // the same for the player to find it.
        Fprocess.start(QStringLiteral(TARNTVRADIO_PATH), {QStringLiteral("Tone")});
    }
    // A test that fails early leaves here with the player still running. It is ended while all
    // members exist, because the output handler appends to Foutput, which is destroyed before
    // Fprocess.
    ~TModulesRun()
    {
        if (Fprocess.state() != QProcess::NotRunning) {
            Fprocess.kill();
            Fprocess.waitForFinished(10000);
        }
    }

    // The build's modules were there to copy.
    bool copied() const { return Fmodules == 3; }
    // Compares whole lines of all the output so far, so a line counts even if others followed it,
    // and "status Playing: Tone" is not found in a longer line that merely contains it.
    bool said(const QByteArray& line) const { return Foutput.split('\n').contains(line); }
    // Also true when the process could not be started, which lets the waits of the tests stop
    // early.
    bool ended() const { return Fprocess.state() == QProcess::NotRunning; }
    qint64 pid() const { return Fprocess.processId(); }
    QByteArray output() const { return Foutput; }
    // On Unix this sends SIGTERM. A player that dies of the signal itself has a crash exit status,
    // so true means that it handled the signal and returned 0 in time.
    bool terminate()
    {
        Fprocess.terminate();
        return Fprocess.waitForFinished(runtimeout) && Fprocess.exitStatus() == QProcess::NormalExit &&
            Fprocess.exitCode() == 0;
    }

private:
    // Declared before the process, so destroyed after it: the folder is removed only when the
    // player no longer uses it.
    QTemporaryDir Froot;
    QProcess Fprocess;
    QByteArray Foutput;
    qsizetype Fmodules = 0;
};

// A tool that is not installed or gives no answer in ten seconds yields whatever was read,
// possibly nothing; haswindow then finds no match and returns false.
QByteArray runtool(const QString& program, const QStringList& arguments)
{
    QProcess tool;
    tool.start(program, arguments);
    tool.waitForFinished(10000);
    return tool.readAllStandardOutput();
}

// A window of the process with the title is on the display (other tests may show windows of
// the same title on it).
bool haswindow(qint64 pid, const QByteArray& title)
{
    const QByteArray tree = runtool(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
    for (const QByteArray& line : tree.split('\n')) {
        // The title is matched with its quotes, so a longer title that contains it does not count.
        if (!line.contains('"' + title + '"'))
            continue;
        // A line of the tree starts, after its indent, with the window's id: from 0x1e00007
        // "Component required": the first word is 0x1e00007.
        const QByteArray id = line.trimmed().split(' ').value(0);
        const QByteArray owner =
            runtool(QStringLiteral("xprop"),
                    {QStringLiteral("-id"), QString::fromLatin1(id), QStringLiteral("_NET_WM_PID")});
        // The property is printed as _NET_WM_PID(CARDINAL) = 4321. The space before the number
        // keeps process 321 from matching it.
        if (owner.trimmed().endsWith(" " + QByteArray::number(pid)))
            return true;
    }
    return false;
}
}

class TestEngineModules : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        requirecomponent(!qEnvironmentVariableIsEmpty("DISPLAY"), "an X11 display");
        Fmedia = std::make_unique<TLoopbackMedia>();
        requirecomponent(Fmedia->ready(), "ffmpeg and a loopback HTTP server");
        // QFile::copy does not overwrite, so an earlier copy has to go first. The content stays
        // Ogg; only the name ends in .ra.
        QFile::remove(Fmedia->filepath("tone.ra"));
        QVERIFY(QFile::copy(Fmedia->filepath("tone.ogg"), Fmedia->filepath("tone.ra")));
    }
    void cleanupTestCase() { Fmedia.reset(); }

    void playerRunsWithTheOtherEngines_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<int>("broken");
        QTest::addColumn<QString>("station");
        QTest::addColumn<QByteArray>("engines");
        // The expected remote flag depends on the machine: it is 1 only where audacious is found
        // on the path.
        const bool player = !QStandardPaths::findExecutable(QStringLiteral("audacious")).isEmpty();
        const QByteArray remote = player ? "remote=1" : "remote=0";
        QTest::newRow("all there") << "" << int(TBroken::none) << "tone.mp3"
                                   << "engines media=1 real=1 " + remote;
        // Each row plays a station that the remaining engine takes: tone.ra when mpv is broken,
        // tone.mp3 when gstreamer is.
        QTest::newRow("mpv absent") << "mpv" << int(TBroken::absent) << "tone.ra"
                                    << "engines media=0 real=1 " + remote;
        QTest::newRow("mpv damaged") << "mpv" << int(TBroken::damaged) << "tone.ra"
                                     << "engines media=0 real=1 " + remote;
        QTest::newRow("gstreamer absent") << "gstreamer" << int(TBroken::absent) << "tone.mp3"
                                          << "engines media=1 real=0 " + remote;
        QTest::newRow("gstreamer damaged") << "gstreamer" << int(TBroken::damaged) << "tone.mp3"
                                           << "engines media=1 real=0 " + remote;
        // Without this module remote is 0 even where audacious is installed. The explicit
        // QByteArray is needed because a bare literal would be stored as a QString, which does not
        // fit the column's type.
        QTest::newRow("mpris absent") << "mpris" << int(TBroken::absent) << "tone.mp3"
                                      << QByteArray("engines media=1 real=1 remote=0");
    }

    void playerRunsWithTheOtherEngines()
    {
        QFETCH(QString, module);
        QFETCH(int, broken);
        QFETCH(QString, station);
        QFETCH(QByteArray, engines);
        TModulesRun run(module, TBroken(broken), Fmedia->url(station.toStdString()), false);
        QVERIFY(run.copied());
        // The wait also ends when the player does, so a start that fails is reported at once, with
        // the output, by the check that follows.
        QTRY_VERIFY_WITH_TIMEOUT(run.said(engines) || run.ended(), runtimeout);
        QVERIFY2(run.said(engines), run.output().constData());
        QTRY_VERIFY_WITH_TIMEOUT(run.said("status Playing: Tone") || run.ended(), runtimeout);
        QVERIFY2(run.said("status Playing: Tone"), run.output().constData());
        QVERIFY(run.terminate());
    }

    // The notice of a missing engine comes up once the window has been shown. (The station on the
    // command line has the engines loaded at once: the window's own announcement may come while
    // the notice is up.)
    void unloadableModuleGivesItsNotice()
    {
        TModulesRun run(QStringLiteral("mpv"), TBroken::absent, Fmedia->url("tone.ra"), true);
        QTRY_VERIFY_WITH_TIMEOUT(haswindow(run.pid(), "Component required") || run.ended(), runtimeout);
        QVERIFY2(!run.ended(), run.output().constData());
        QTRY_VERIFY_WITH_TIMEOUT(run.said("shown") || run.ended(), runtimeout);
        QVERIFY2(run.said("shown"), run.output().constData());
        // Answering it is up to the user: the engines are not in until then.
        QVERIFY(!run.output().contains("engines"));
        // The notice is still unanswered here, so this also checks that an open notice does not
        // hold up the shut-down.
        QVERIFY(run.terminate());
    }

private:
    std::unique_ptr<TLoopbackMedia> Fmedia;
};

// No GUI application is needed in the test itself: the windows belong to the player process.
QTEST_GUILESS_MAIN(TestEngineModules)
#include "modules_e2e_test.moc"
