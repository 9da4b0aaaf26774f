/*
 * Runs DetachedLauncher against real programs and QtStartupTimer against the real clock. The
 * launcher tests judge a start by what it leaves behind: the file a shell script writes, the
 * returned bool, and the child processes that children() finds in /proc. The timer tests count
 * ticks while qWaitFor and qWait run the event loop, and wait on past the first tick to catch a
 * second.
 */
#include "platform/qt/coupling/detachedlauncher.h"
#include "platform/qt/coupling/startuptimer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// The processes whose parent is this one, zombies included.
QStringList children()
{
    QStringList found;
    const QString self = QString::number(getpid());
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/") + entry + QStringLiteral("/stat"));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // pid (name) state ppid ...: the name may hold spaces, so read after its closing bracket.
        const QString text = QString::fromLocal8Bit(stat.readAll());
        // Skips the bracket and the space after it, so that the state is field 0 and the parent
        // field 1: "12 (a b) S 7" gives "S" and "7".
        const QStringList fields = text.mid(text.lastIndexOf(QLatin1Char(')')) + 2).split(QLatin1Char(' '));
        if (fields.size() > 1 && fields[1] == self)
            found << entry + QLatin1Char(' ') + fields[0];
    }
    return found;
}

TEST(DetachedLauncher, PassesArgumentsUnchangedAndLeavesNoChild)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString out = folder.filePath(QStringLiteral("out"));
    const std::string tricky = "$(touch hacked); `x` \"q\" 'a' ; *";
    DetachedLauncher launcher;
    ASSERT_TRUE(
        launcher.startDetached("/bin/sh", {"-c", "printf %s \"$1\" > \"$2\"", "sh", tricky, out.toStdString()}));
    // The shell creates the file before printf fills it, so its existence proves nothing; the wait
    // is for the full length.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile(out).size() == static_cast<qint64>(tricky.size()); }, 10000));
    QFile written(out);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll().toStdString(), tricky);
    // A shell given the text unquoted would have run the touch in the current folder.
    EXPECT_FALSE(QFile::exists(QDir::current().filePath(QStringLiteral("hacked"))));
    // The started program ended; it was never ours to reap.
    EXPECT_TRUE(children().isEmpty()) << children().join(QLatin1Char(',')).toStdString();
}

TEST(DetachedLauncher, AProgramThatCannotRunIsReported)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString notexecutable = folder.filePath(QStringLiteral("zededirarerovidor"));
    QFile file(notexecutable);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    DetachedLauncher launcher;
    EXPECT_FALSE(launcher.startDetached(notexecutable.toStdString(), {}));
    EXPECT_FALSE(launcher.startDetached(folder.filePath(QStringLiteral("missing")).toStdString(), {"1"}));
    EXPECT_FALSE(launcher.startDetached(folder.path().toStdString(), {}));
    EXPECT_TRUE(children().isEmpty());
}

TEST(StartupTimer, TicksOnceAfterTheWholeIntervalInParts)
{
    int ticks = 0;
    // Parts of 20 ms stand in for the 24-day parts of a recording of 65535 minutes.
    QtStartupTimer timer([&] { ++ticks; }, 20);
    QElapsedTimer clock;
    clock.start();
    timer.start(90);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks == 1; }, 10000));
    EXPECT_GE(clock.elapsed(), 90);
    // Longer than the 90 ms interval, so a timer that repeated would tick again here.
    QTest::qWait(100);
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(timer.active());
}

TEST(StartupTimer, StartingAgainReplacesTheIntervalAndStopEndsIt)
{
    int ticks = 0;
    QtStartupTimer timer([&] { ++ticks; });
    timer.start(60000);
    // Were the first interval still in force, the tick would come after 60 s and the 10 s wait
    // below would fail.
    timer.start(30);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks == 1; }, 10000));
    timer.start(30);
    // No events run between start and stop, so the 30 ms tick cannot have come before the stop.
    timer.stop();
    QTest::qWait(100);
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(timer.active());
}

}  // namespace
