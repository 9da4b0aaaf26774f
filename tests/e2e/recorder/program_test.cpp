/*
 * Runs the built recorder as a separate process and judges it from outside: by its exit code, its
 * standard error, the settings file it keeps and the audio files it leaves. A test writes settings
 * first, starts one or more copies, waits for the recording or the exit, and then reads files and
 * settings back. The fixture gives the test a temporary home of its own; copies started in the
 * same test share its runtime folder and so meet at the local socket there. Without PULSE_SERVER
 * the tests are skipped, or fail under CI.
 */
#include "common/runoutcome.h"
#include "platform/qt/instanceprotocol.h"
#include "tests/support/soundservices.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>

namespace {

// Just the exact value "true" counts; an unset CI, "1" or "TRUE" reads as a developer's machine,
// where a missing service skips the test instead of failing it.
bool inci()
{
    const char* ci = std::getenv("CI");
    return ci && std::string(ci) == "true";
}

// A macro rather than a function, because FAIL and GTEST_SKIP return from the function they stand
// in; inside a helper they would leave the helper and the test would go on. The argument must be a
// string literal, since the messages are built by joining it to its neighbours. A variable that is
// set but empty passes.
#define REQUIRE_ENVIRONMENT(variable)                                                                                  \
    do {                                                                                                               \
        if (std::getenv(variable) == nullptr) {                                                                        \
            if (inci())                                                                                                \
                FAIL() << variable " is not set: run under scripts/with-test-services.sh";                             \
            GTEST_SKIP() << "no " variable;                                                                            \
        }                                                                                                              \
    } while (false)

// Polls a condition until it holds or the time is up (the program gives no other signal).
bool waitfor(const std::function<bool()>& condition, int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    // The condition is tried before the clock, so it is checked at least once even with a time of
    // 0, and once more after the last sleep. The wait can therefore overrun by one sleep and one
    // check.
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    return true;
}

// One private user for the program: home, documents, settings and runtime folders.
class RecorderProgramTest : public testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_ENVIRONMENT("PULSE_SERVER");
        ASSERT_TRUE(Fhome.isValid());
        QDir home(Fhome.path());
        ASSERT_TRUE(home.mkpath(QStringLiteral("Documents")));
        ASSERT_TRUE(home.mkpath(QStringLiteral("config")));
        ASSERT_TRUE(home.mkpath(QStringLiteral("runtime")));
        // The XDG rules want a runtime folder that its owner alone can use, while mkpath leaves
        // the rights to the umask.
        QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QProcessEnvironment environment(const char* platform = "offscreen") const
    {
        // Starting from the test's own environment lets PULSE_SERVER and DISPLAY through to the
        // program; the lines below then turn its folders to the temporary home.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), Fhome.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), Fhome.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), Fhome.filePath(QStringLiteral("runtime")));
        // An inherited value would name a folder outside the temporary home.
        env.remove(QStringLiteral("XDG_DOCUMENTS_DIR"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLatin1(platform));
        return env;
    }

    // Returns when the process runs, which is not yet when it listens or records: tests wait for
    // the socket or the file after it. The caller owns the process, and QProcess kills a program
    // still running when it is destroyed, so a failed ASSERT leaves no recorder behind. With the
    // default forwarded channels the output goes to the test's own, so a test that reads standard
    // error must ask for SeparateChannels.
    std::unique_ptr<QProcess> start(const QStringList& arguments, const char* platform = "offscreen",
                                    QProcess::ProcessChannelMode channels = QProcess::ForwardedChannels) const
    {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(environment(platform));
        process->setProcessChannelMode(channels);
        process->start(QStringLiteral(RECORDER_EXE), arguments);
        // EXPECT and not ASSERT, which returns without a value and so cannot stand in a function
        // that returns one.
        EXPECT_TRUE(process->waitForStarted(30000));
        return process;
    }

    // Lies under the folder that environment() passes as XDG_CONFIG_HOME, so the test and the
    // program work on the same file.
    QString settingsfile() const { return Fhome.filePath(QStringLiteral("config/TarnbySoftware/ZuzivErazirud.ini")); }

    // The value reaches the disk when the local QSettings is destroyed at the end of the call, so
    // call this before start() for the program to find it.
    void savesettings(const QString& name, const QString& value) const
    {
        QSettings settings(settingsfile(), QSettings::IniFormat);
        settings.setValue(name, value);
    }

    // Keeps a missing key (nullopt) apart from an empty value. Tests of "Left" and "Top" ask just
    // for presence, so a position of "0" counts as well.
    std::optional<QString> setting(const QString& name) const
    {
        QSettings settings(settingsfile(), QSettings::IniFormat);
        if (!settings.contains(name))
            return std::nullopt;
        return settings.value(name).toString();
    }

    // Gives bare names in name order; recording() turns one into a path. A folder that does not
    // exist gives an empty list too, so nothing recorded and no folder yet look the same. The
    // pattern leaves the extension open, so other files named this way are listed as well.
    QStringList recordings() const
    {
        return QDir(Fhome.filePath(QStringLiteral("Documents/TBAR audio recordings")))
            .entryList({QStringLiteral("Audio *")}, QDir::Files, QDir::Name);
    }

    QString recording(const QString& name) const
    {
        return Fhome.filePath(QStringLiteral("Documents/TBAR audio recordings/") + name);
    }

    // Waits until the program's recording file has sound in it: more than its headers (an OGG file's
    // with its tags and the room for chapters take some 13 KB before the first sound).
    bool recordingstarted() const
    {
        // The folder is listed anew at every poll, since the file appears some time after the
        // start. Against the 13 KB of headers, 16384 bytes leave some 3 KB of sound.
        return waitfor(
            [this] {
                const QStringList files = recordings();
                return !files.isEmpty() && QFileInfo(recording(files.first())).size() > 16384;
            },
            30000);
    }

    // Hands the words to the running recorder over its socket, as the player does; the answer's
    // text ("" for done), or nullopt when none came.
    std::optional<QString> handover(const QStringList& words) const
    {
        // Used twice: as the file name of the socket and as the name the request is encoded with.
        const QString name = QStringLiteral("ZEDEDIRAREROVIDOR");
        QLocalSocket socket;
        // The whole path is needed, because QLocalSocket would look for a bare name outside the
        // temporary home.
        socket.connectToServer(Fhome.filePath(QStringLiteral("runtime/")) + name);
        if (!socket.waitForConnected(30000))
            return std::nullopt;
        socket.write(encodeInstanceRequest(name, words));
        QByteArray answer;
        // The answer may come in pieces, so decoding is tried on everything gathered so far. The
        // loop ends with a complete answer, or when 30 s pass without new bytes or the connection
        // closes; what is incomplete then decodes to nullopt below.
        while (!decodeInstanceAnswer(answer) && socket.waitForReadyRead(30000))
            answer += socket.readAll();
        return decodeInstanceAnswer(answer);
    }

    // Made anew for each test and deleted with its contents afterwards. The processes are locals
    // of the test bodies, so they are gone before their home is.
    QTemporaryDir Fhome;
};

TEST_F(RecorderProgramTest, TimedRecordingOfOneMinuteEndsTheProgram)
{
    savesettings(QStringLiteral("InputDeviceName"), QString::fromLatin1(realtimesourcedescription()));
    savesettings(QStringLiteral("Quality"), QStringLiteral("1"));
    auto program = start({QStringLiteral("1")});
    // 150 s cover the minute of recording and leave 90 s for starting and for finishing the file.
    ASSERT_TRUE(program->waitForFinished(150000));
    EXPECT_EQ(program->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program->exitCode(), 0);

    const QStringList files = recordings();
    ASSERT_EQ(files.size(), 1);
    // A name such as "Audio 2024-05-01 13-07-09.mp3" matches. No SaveAsType was saved, so the
    // extension also shows that MP3 is the default.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Audio \\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d-\\d\\d\\.mp3$"))
                    .match(files.first())
                    .hasMatch())
        << files.first().toStdString();
    const QString file = recording(files.first());
    EXPECT_TRUE(decodescleanly(file));
    EXPECT_NEAR(duration(file), 60.0, 0.1);
    EXPECT_EQ(quietwindows(file, 60.0), std::vector<double>{});

    EXPECT_EQ(setting(QStringLiteral("InputDeviceName")), QString::fromLatin1(realtimesourcedescription()));
    // The test never wrote this key: the program stores its default on its way out.
    EXPECT_EQ(setting(QStringLiteral("SaveAsType")), QStringLiteral("0"));
    EXPECT_EQ(setting(QStringLiteral("Quality")), QStringLiteral("1"));
    EXPECT_TRUE(setting(QStringLiteral("Left")));
    EXPECT_TRUE(setting(QStringLiteral("Top")));
}

TEST_F(RecorderProgramTest, SecondStartHandsItsMinutesToTheRunningRecorder)
{
    auto first = start({});
    const QString socket = Fhome.filePath(QStringLiteral("runtime/ZEDEDIRAREROVIDOR"));
    // The socket file shows that the first copy has got as far as listening. A second start made
    // earlier might find no one to hand its words to.
    ASSERT_TRUE(waitfor([&] { return QFileInfo::exists(socket); }, 30000));

    // Without minutes the second start only brings the first to the front.
    auto woken = start({});
    ASSERT_TRUE(woken->waitForFinished(30000));
    EXPECT_EQ(woken->exitCode(), 0);
    EXPECT_TRUE(recordings().isEmpty());

    // A scheduled start: the idle recorder records.
    auto scheduled = start({QStringLiteral("5")});
    // Five minutes of recording would not fit into this wait, so the exit shows that the scheduled
    // copy passed its minutes on and did not record itself.
    ASSERT_TRUE(scheduled->waitForFinished(30000));
    EXPECT_EQ(scheduled->exitCode(), 0);
    EXPECT_EQ(first->state(), QProcess::Running);
    ASSERT_TRUE(recordingstarted());

    // Another one while it records: the recording goes on, and the second start says it is busy.
    auto refused = start({QStringLiteral("3")}, "offscreen", QProcess::SeparateChannels);
    ASSERT_TRUE(refused->waitForFinished(30000));
    // The refusal has an exit code of its own: 5 for a busy recorder, against 2 for bad minutes
    // and 6 for a missing input in the tests below.
    EXPECT_EQ(refused->exitCode(), 5);
    EXPECT_EQ(refused->readAllStandardError().trimmed(), "A recording is already running; it goes on.");
    EXPECT_EQ(recordings().size(), 1);
    const qint64 before = QFileInfo(recording(recordings().first())).size();
    // The file must grow by another 8 KB from the size just taken; that it exists would not show
    // that the recording goes on.
    EXPECT_TRUE(waitfor([&] { return QFileInfo(recording(recordings().first())).size() > before + 8192; }, 30000));
    EXPECT_EQ(first->state(), QProcess::Running);

    // Minutes out of range are refused by the copy that got them; the recording goes on.
    auto outofrange = start({QStringLiteral("1441")}, "offscreen", QProcess::SeparateChannels);
    ASSERT_TRUE(outofrange->waitForFinished(30000));
    EXPECT_EQ(outofrange->exitCode(), 2);
    EXPECT_EQ(first->state(), QProcess::Running);
    EXPECT_EQ(recordings().size(), 1);

    // On Unix this sends SIGTERM, which the recorder must treat as a normal end: exit code 0 and a
    // file that decodes, long before the five minutes are over.
    first->terminate();
    ASSERT_TRUE(first->waitForFinished(30000));
    EXPECT_EQ(first->exitCode(), 0);
    EXPECT_TRUE(decodescleanly(recording(recordings().first())));
}

TEST_F(RecorderProgramTest, MinutesOutsideOneToADayAreRefusedAndNothingIsRecorded)
{
    // Each value fails in its own way: "-5" looks like an option, "0" is just below the range,
    // "65537" would become 1 if cut to 16 bits, and "abc" is no number.
    for (const char* minutes : {"-5", "0", "99999", "65537", "abc"}) {
        SCOPED_TRACE(minutes);
        auto program = start({QString::fromLatin1(minutes)}, "offscreen", QProcess::SeparateChannels);
        ASSERT_TRUE(program->waitForFinished(30000));
        EXPECT_EQ(program->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program->exitCode(), 2);
        // The whole output is compared, so nothing else may be printed, and the message must quote
        // the argument as it was given.
        EXPECT_EQ(program->readAllStandardError().trimmed(),
                  QByteArray("Minutes must be a whole number from 1 to 1440, not \"") + minutes + "\".");
        EXPECT_TRUE(recordings().isEmpty());
        EXPECT_FALSE(setting(QStringLiteral("Left")));  // no window was made
    }
}

TEST_F(RecorderProgramTest, EndRequestEndsARunningRecorderWithACompleteFile)
{
    // With no recorder running there is nothing to end, and no window is made.
    auto nothing = start({QString::fromLatin1(endRequestWord)});
    ASSERT_TRUE(nothing->waitForFinished(30000));
    EXPECT_EQ(nothing->exitCode(), 0);
    EXPECT_FALSE(setting(QStringLiteral("Left")));

    savesettings(QStringLiteral("InputDeviceName"), QString::fromLatin1(realtimesourcedescription()));
    auto program = start({QStringLiteral("5")});
    ASSERT_TRUE(recordingstarted());
    // Two seconds more than what recordingstarted() has already seen, so that the lower bound on
    // the length below holds.
    QThread::msleep(2000);
    auto end = start({QString::fromLatin1(endRequestWord)});
    ASSERT_TRUE(end->waitForFinished(30000));
    EXPECT_EQ(end->exitCode(), 0);

    ASSERT_TRUE(program->waitForFinished(30000));
    EXPECT_EQ(program->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program->exitCode(), 0);
    const QStringList files = recordings();
    ASSERT_EQ(files.size(), 1);
    const QString file = recording(files.first());
    EXPECT_TRUE(decodescleanly(file));
    EXPECT_GT(duration(file), 2.0);
    // Far below the 300 s asked for, so it was the request and not the timer that ended the
    // recording.
    EXPECT_LT(duration(file), 60.0);
    EXPECT_TRUE(setting(QStringLiteral("Left")));  // the window went as it goes
}

TEST_F(RecorderProgramTest, TimedRunWhoseChosenInputIsMissingRecordsNothing)
{
    savesettings(QStringLiteral("InputDeviceName"), QStringLiteral("Unplugged USB radio"));
    auto program = start({QStringLiteral("1")}, "offscreen", QProcess::SeparateChannels);
    // The wait is shorter than the minute asked for, so a copy that recorded after all would fail
    // here.
    ASSERT_TRUE(program->waitForFinished(30000));
    EXPECT_EQ(program->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program->exitCode(), 6);
    // Looks for the sentence within the output, so other lines on standard error do no harm.
    EXPECT_TRUE(program->readAllStandardError().contains(
        "The input \"Unplugged USB radio\" is not available; nothing was recorded."));
    EXPECT_TRUE(recordings().isEmpty());
    // The choice is kept for when the input comes back.
    EXPECT_EQ(setting(QStringLiteral("InputDeviceName")), QStringLiteral("Unplugged USB radio"));

    // Handed to a running recorder, the minutes get the same answer.
    auto first = start({});
    const QString socket = Fhome.filePath(QStringLiteral("runtime/ZEDEDIRAREROVIDOR"));
    ASSERT_TRUE(waitfor([&] { return QFileInfo::exists(socket); }, 30000));
    auto handed = start({QStringLiteral("5")}, "offscreen", QProcess::SeparateChannels);
    ASSERT_TRUE(handed->waitForFinished(30000));
    // The running recorder finds the input missing, and the copy that handed over the minutes
    // exits with the same code 6 as the direct run above. The recorder itself stays up.
    EXPECT_EQ(handed->exitCode(), 6);
    EXPECT_TRUE(handed->readAllStandardError().contains("is not available"));
    EXPECT_EQ(first->state(), QProcess::Running);
    EXPECT_TRUE(recordings().isEmpty());
    first->terminate();
    ASSERT_TRUE(first->waitForFinished(30000));
}

TEST_F(RecorderProgramTest, TimedRunWithoutASoundServerEndsWithAFailure)
{
    QProcessEnvironment env = environment();
    // Replaces the real server, which SetUp still demands, with a socket path in the temporary
    // home where nothing listens. The process is built by hand because start() takes no
    // environment.
    env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + Fhome.filePath(QStringLiteral("no-server")));
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(RECORDER_EXE), {QStringLiteral("1")});
    ASSERT_TRUE(program.waitForStarted(30000));
    // A quarter of the minute asked for: the program must give up by itself and not sit out its
    // recording time.
    ASSERT_TRUE(program.waitForFinished(15000));
    EXPECT_NE(program.exitCode(), 0);
    EXPECT_TRUE(program.readAllStandardError().contains("sound server"));
    EXPECT_TRUE(recordings().isEmpty());  // no empty file left behind
}

TEST_F(RecorderProgramTest, KilledWmaRecordingKeepsItsSound)
{
    savesettings(QStringLiteral("SaveAsType"), QStringLiteral("1"));
    savesettings(QStringLiteral("InputDeviceName"), QString::fromLatin1(realtimesourcedescription()));
    auto program = start({QStringLiteral("5")});
    // From the first sound in the file on (the monitor hears its sink only from the sink's next
    // block): about half a second of it at 192 kbit/s.
    ASSERT_TRUE(waitfor(
        [this] {
            const QStringList files = recordings();
            return !files.isEmpty() && QFileInfo(recording(files.first())).size() > 12000;
        },
        30000));
    QThread::msleep(8000);
    // SIGKILL leaves the program no chance to finish the file, so what decodes below was already
    // written while it recorded.
    program->kill();
    ASSERT_TRUE(program->waitForFinished(30000));
    const QStringList files = recordings();
    ASSERT_EQ(files.size(), 1);
    // Mono samples at 48000 a second, so 7.0 s are 336000 samples. About 8.5 s were recorded
    // (12000 bytes are 0.5 s, then 8 s of sleep), which allows some 1.5 s not yet written to be
    // lost.
    const double decoded = static_cast<double>(decodedmono(recording(files.first())).size()) / 48000.0;
    EXPECT_GE(decoded, 7.0);
}

TEST_F(RecorderProgramTest, AHomeWithoutDocumentsRecords)
{
    // Undoes what SetUp made, so the program has to create both the documents folder and its own
    // folder inside.
    ASSERT_TRUE(QDir(Fhome.filePath(QStringLiteral("Documents"))).removeRecursively());
    auto program = start({QStringLiteral("5")});
    ASSERT_TRUE(recordingstarted());  // in Documents/TBAR audio recordings, made whole
    program->terminate();
    ASSERT_TRUE(program->waitForFinished(30000));
    EXPECT_EQ(program->exitCode(), 0);
    const QStringList files = recordings();
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(decodescleanly(recording(files.first())));
}

TEST_F(RecorderProgramTest, TerminationDuringARecordingCompletesTheFile)
{
    // Type "2" is OGG, as the extension checked below shows; "0" is MP3 and "1" is WMA in the
    // other tests.
    savesettings(QStringLiteral("SaveAsType"), QStringLiteral("2"));
    auto program = start({QStringLiteral("5")});
    ASSERT_TRUE(recordingstarted());
    program->terminate();
    ASSERT_TRUE(program->waitForFinished(30000));
    EXPECT_EQ(program->exitCode(), 0);
    const QStringList files = recordings();
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files.first().endsWith(QStringLiteral(".ogg")));
    EXPECT_TRUE(decodescleanly(recording(files.first())));
    EXPECT_GT(duration(recording(files.first())), 0.5);
    EXPECT_EQ(setting(QStringLiteral("SaveAsType")), QStringLiteral("2"));
}

TEST_F(RecorderProgramTest, EndRequestOnX11EndsAWmaRecordingWithACompleteFile)
{
    // The end word reaches the recorder over its own socket whatever display it runs on.
    REQUIRE_ENVIRONMENT("DISPLAY");
    savesettings(QStringLiteral("SaveAsType"), QStringLiteral("1"));
    auto program = start({QStringLiteral("5")}, "xcb");
    ASSERT_TRUE(recordingstarted());

    // This copy runs offscreen while the recorder runs on xcb, so the request has to pass between
    // two different platforms.
    auto end = start({QString::fromLatin1(endRequestWord)});
    ASSERT_TRUE(end->waitForFinished(30000));
    EXPECT_EQ(end->exitCode(), 0);

    ASSERT_TRUE(program->waitForFinished(30000));
    EXPECT_EQ(program->exitCode(), 0);
    const QStringList files = recordings();
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files.first().endsWith(QStringLiteral(".wma")));
    EXPECT_TRUE(decodescleanly(recording(files.first())));
    EXPECT_EQ(setting(QStringLiteral("SaveAsType")), QStringLiteral("1"));
}

}  // namespace

namespace {

// The artist tag of the container or (for OGG) of its stream.
QString artistof(const QString& file)
{
    // From a line such as "TAG:artist=Loopback FM" the 11 characters of "TAG:artist=" are cut,
    // which leaves "Loopback FM". Case is ignored because tag keys may be written in capitals, as
    // OGG comments often are. The first match wins; without one the result is an empty string.
    for (const QString& line : probedentries(file, QStringLiteral("format_tags=artist:stream_tags=artist")))
        if (line.startsWith(QStringLiteral("TAG:artist="), Qt::CaseInsensitive))
            return line.mid(11);
    return {};
}

}  // namespace

// What the player tells a running recorder: the station names the recording, and each title
// starts a chapter where it was told, in every format.
TEST_F(RecorderProgramTest, TheStationNamesTheRecordingAndEachTitleStartsAChapter)
{
    savesettings(QStringLiteral("InputDeviceName"), QString::fromLatin1(realtimesourcedescription()));
    for (const char* saveAs : {"0", "1", "2"}) {
        SCOPED_TRACE(saveAs);
        savesettings(QStringLiteral("SaveAsType"), QString::fromLatin1(saveAs));
        // All three rounds share one home, so the file of the round before must go or it could be
        // taken for the new one.
        for (const QString& file : recordings())
            QFile::remove(recording(file));
        auto program = start({});
        // Repeats the handover until the recorder listens. An answer that did not come is nullopt,
        // which never equals QString(), while an empty answer does.
        ASSERT_TRUE(waitfor(
            [&] {
                return handover({QStringLiteral("--title"), QStringLiteral("Song A")}) == QString();
            },
            30000));
        // The recording starts once the answer has come: its sound flows from then on.
        ASSERT_EQ(handover({QStringLiteral("--station"), QStringLiteral("Loopback FM"), QStringLiteral("5")}),
                  QString());
        // The moments the titles were told, in seconds on one clock: halfway between the request
        // and its answer.
        QElapsedTimer clock;
        clock.start();
        const auto now = [&clock] { return static_cast<double>(clock.nsecsElapsed()) / 1e9; };
        std::vector<double> told;
        // The second title has characters outside ASCII, so the text must survive the socket and
        // the tags of each format.
        for (const char* title : {"Song B", "Sång C ♪"}) {
            QThread::msleep(3000);
            const double asked = now();
            ASSERT_EQ(handover({QStringLiteral("--title"), QString::fromUtf8(title)}), QString());
            // A request asked at 3.00 s and answered at 3.04 s counts as told at 3.02 s.
            told.push_back((asked + now()) / 2);
        }
        QThread::msleep(2000);
        // The recording ends exactly at the end request: the sound's clock is the file's length
        // back from there.
        const double ended = now();
        ASSERT_EQ(handover({QString::fromLatin1(endRequestWord)}), QString());
        ASSERT_TRUE(program->waitForFinished(30000));
        EXPECT_EQ(program->exitCode(), 0);

        const QStringList files = recordings();
        ASSERT_GE(files.size(), 1);
        // Picks the sound file by its extension, since the folder may hold more than one file by
        // now.
        const QString file = recording(files.filter(QRegularExpression(QStringLiteral("\\.(mp3|ogg|wma)$"))).first());
        EXPECT_TRUE(decodescleanly(file));
        EXPECT_EQ(artistof(file), QStringLiteral("Loopback FM"));
        const double length = static_cast<double>(decodedFrames(file)) / 48000.0;
        const auto chapters = chaptersof(file);
        ASSERT_EQ(chapters.size(), 3u);
        // The title told before the start is the first chapter, from the start.
        EXPECT_EQ(chapters[0].second, QStringLiteral("Song A"));
        EXPECT_EQ(chapters[0].first, 0.0);
        const QStringList titles{QStringLiteral("Song B"), QString::fromUtf8("Sång C ♪")};
        // Chapter 0 is "Song A", so the title told at index i is chapter i + 1.
        for (std::size_t i = 0; i < told.size(); ++i) {
            EXPECT_EQ(chapters[i + 1].second, titles[static_cast<qsizetype>(i)]);
            // With a length of 8.4 s, the end at 8.0 and a title told at 3.0, the chapter is
            // expected at 8.4 - (8.0 - 3.0) = 3.4 s. The tolerance of 1 s stays well below the 3 s
            // between titles, so swapped chapters would fail.
            EXPECT_NEAR(chapters[i + 1].first, length - (ended - told[i]), 1.0);
        }
    }
}
