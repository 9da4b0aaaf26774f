// Scheduled recordings where something is not in place: the player tells why with its exit code
// and on standard error, and never waits for an answer nor takes the recorder from the user.
#include "tests/e2e/coupling/bothprograms.h"

#include <QDirIterator>

namespace {

const QString player = QStringLiteral("tarntvradio");
const QString recorder = QStringLiteral("zededirarerovidor");

QStringList words(const char* line)
{
    return QString::fromUtf8(line).split(u' ', Qt::SkipEmptyParts);
}

TEST_F(BothPrograms, ARecordingThatCannotBeMadeEndsAtOnceWithItsReason)
{
    const struct {
        const char* arguments;
        int exitCode;
        const char* saying;
    } cases[] = {
        {"RECORD 1 No Such Station", 3, "\"No Such Station\""},
        {"RECORD -1 Tone Radio", 2, "from 1 to 1440, not \"-1\""},
        {"RECORD 65537 Tone Radio", 2, "not \"65537\""},
        {"RECORD 0 Tone Radio", 2, "not \"0\""},
    };
    for (const auto& c : cases) {
        const Ended ended = runtoend(player, words(c.arguments));
        EXPECT_EQ(ended.exitCode, c.exitCode) << c.arguments << ": " << ended.errors.toStdString();
        EXPECT_TRUE(ended.errors.contains(QString::fromUtf8(c.saying))) << ended.errors.toStdString();
        // Nothing was waited for: no dialog, no minutes of silence.
        EXPECT_LT(ended.milliseconds, 30000) << c.arguments;
    }
    EXPECT_TRUE(running(recorderpath()).empty());
    EXPECT_TRUE(recordings().isEmpty());
}

TEST_F(BothPrograms, WithoutARecorderTheRunEndsWithItsCode)
{
    ASSERT_TRUE(QFile::remove(recorderpath()));
    QProcessEnvironment variables = environment();
    // Where cron looks: no recorder along it either.
    variables.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
    const Ended ended = runtoend(player, words("RECORD 1 Tone Radio"), 60000, variables);
    EXPECT_EQ(ended.exitCode, 4) << ended.errors.toStdString();
    EXPECT_TRUE(ended.errors.contains(QStringLiteral("not installed"))) << ended.errors.toStdString();
    EXPECT_LT(ended.milliseconds, 30000);
}

TEST_F(BothPrograms, ARecorderRecordingByHandIsLeftToTheUser)
{
    setplayersetting(QStringLiteral("LinkToRecorder"), QStringLiteral("1"));
    // The user's own recording, two minutes long.
    QProcess own;
    own.setProcessEnvironment(environment());
    own.start(recorderpath(), {QStringLiteral("2")});
    ASSERT_TRUE(own.waitForStarted(30000));
    ASSERT_TRUE(eventually([&] { return recordings().size() == 1; }, 30000));

    const Ended ended = runtoend(player, words("RECORD 1 Tone Radio"));
    EXPECT_EQ(ended.exitCode, 5) << ended.errors.toStdString();
    EXPECT_TRUE(ended.errors.contains(QStringLiteral("already running"))) << ended.errors.toStdString();
    // The player has ended; the user's recording goes on.
    QThread::msleep(3000);
    EXPECT_EQ(own.state(), QProcess::Running);
    EXPECT_EQ(recordings().size(), 1);
    own.terminate();
    EXPECT_TRUE(own.waitForFinished(30000));
}

TEST_F(BothPrograms, ARunningPlayerTakesTheCommandLineAndAnswers)
{
    setplayersetting(QStringLiteral("LinkToRecorder"), QStringLiteral("0"));
    startplayer({});
    ASSERT_TRUE(eventually([&] { return link.findWindow(playertitle).has_value(); }, 30000));

    // An unknown station is answered by the running player.
    const Ended unknown = runtoend(player, words("No Such Station"));
    EXPECT_EQ(unknown.exitCode, 3) << unknown.errors.toStdString();
    EXPECT_TRUE(unknown.errors.contains(QStringLiteral("\"No Such Station\""))) << unknown.errors.toStdString();

    // A scheduled recording: the running player starts the recorder, which records the station.
    const Ended scheduled = runtoend(player, words("RECORD 1 Tone Radio"));
    EXPECT_EQ(scheduled.exitCode, 0) << scheduled.errors.toStdString();
    ASSERT_TRUE(eventually([&] { return recordings().size() == 1; }, 10000));
    ASSERT_EQ(running(recorderpath()).size(), 1u);
    // The recording ends after its minute, and the recorder the run started with it.
    EXPECT_TRUE(eventually([&] { return running(recorderpath()).empty(); }, 90000));
    EXPECT_EQ(Fplayer.state(), QProcess::Running);  // the user's player stays
    const QString file = root.filePath(QStringLiteral("home/Documents/TBAR audio recordings/")) + recordings().value(0);
    EXPECT_NEAR(duration(file), 60.0, 1.0);
    const std::vector<float> sound = decodedmono(file);
    ASSERT_GT(sound.size(), 48000u * 50);
    const std::vector<float> middle(sound.begin() + 48000 * 20, sound.begin() + 48000 * 40);
    EXPECT_GT(medianshare(middle, tonehz), 0.5);
}

// Started where it cannot reach the display (no cookie, no display), the player says why instead
// of aborting.
TEST_F(BothPrograms, ADisplayThatCannotBeOpenedIsToldInWords)
{
    QProcessEnvironment variables = environment();
    variables.insert(QStringLiteral("DISPLAY"), QStringLiteral(":4321"));
    const Ended ended = runtoend(player, words("RECORD 1 Tone Radio"), 60000, variables);
    EXPECT_EQ(ended.exitCode, 1) << ended.errors.toStdString();
    EXPECT_TRUE(ended.errors.contains(QStringLiteral("Cannot open the display \":4321\"")))
        << ended.errors.toStdString();
    EXPECT_TRUE(ended.errors.contains(QStringLiteral("XAUTHORITY"))) << ended.errors.toStdString();
}

// SIGTERM (a scheduler's stop, the session's end) ends the player whatever it shows: here the
// notice of a missing engine, up before the window's first showing.
TEST_F(BothPrograms, AnEndRequestIsNotHeldUpByADialog)
{
    setplayersetting(QStringLiteral("LinkToRecorder"), QStringLiteral("0"));
    QDirIterator modules(prefix(), {QStringLiteral("mpv.so")}, QDir::Files, QDirIterator::Subdirectories);
    ASSERT_TRUE(modules.hasNext());
    ASSERT_TRUE(QFile::remove(modules.next()));
    QProcessEnvironment variables = environment();
    variables.insert(QStringLiteral("TARNTVRADIO_EAGERENGINES"), QStringLiteral("1"));
    Fplayer.setProcessEnvironment(variables);
    Fplayer.start(prefix() + QStringLiteral("/bin/tarntvradio"), {QStringLiteral("Tone"), QStringLiteral("Radio")});
    ASSERT_TRUE(Fplayer.waitForStarted(30000));
    ASSERT_TRUE(eventually([&] { return link.findWindow("Component required").has_value(); }, 30000));

    Fplayer.terminate();
    EXPECT_TRUE(Fplayer.waitForFinished(10000));
    EXPECT_EQ(Fplayer.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(Fplayer.exitCode(), 0);
}

}  // namespace
