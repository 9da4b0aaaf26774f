/*
 * Exercises the system helpers, SingleInstance and TerminationSignals against the real file
 * system, clock, local sockets and signals. Much of it depends on the Qt event loop: delay() must
 * keep it running, and wake-ups and termination requests are seen while a spy's wait or
 * processEvents runs it. The SingleInstance tests play both copies in one process, and each test
 * takes names of its own to keep clear of the others.
 */
#include "platform/qt/singleinstance.h"
#include "platform/qt/systemroutines.h"
#include "platform/qt/terminationsignals.h"

#include <QDir>
#include <QEventLoop>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <ctime>
#include <thread>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace fs = std::filesystem;

TEST(SystemRoutines, FolderTestsAcceptOneTrailingSeparator)
{
    QTemporaryDir folder;
    const std::string path = folder.path().toStdString();
    EXPECT_TRUE(folderExists(path));
    EXPECT_TRUE(folderExists(path + "/"));
    EXPECT_FALSE(folderExists(path + "/missing"));
    EXPECT_FALSE(folderExists(""));
    EXPECT_TRUE(createFolder(path + "/made"));
    EXPECT_TRUE(createFolder(path + "/made"));  // already there
    // createFolder makes one level only; missing parents are the business of createFolders.
    EXPECT_FALSE(createFolder(path + "/no/such/parent"));
    EXPECT_FALSE(fileExists(path + "/made"));
}

TEST(SystemRoutines, CreateFoldersMakesTheWholePathOrSaysWhyNot)
{
    QTemporaryDir folder;
    const std::string path = folder.path().toStdString();
    EXPECT_EQ(createFolders(path + "/a/b/c"), "");
    EXPECT_TRUE(folderExists(path + "/a/b/c"));
    EXPECT_EQ(createFolders(path + "/a/b/c"), "");  // already there
    std::ofstream(path + "/file") << "x";
    EXPECT_NE(createFolders(path + "/file/below"), "");
    // The path exists but is a file, so this must fail where an existing folder succeeds.
    EXPECT_NE(createFolders(path + "/file"), "");
    EXPECT_NE(createFolders("/proc/no such folder/below"), "");
    EXPECT_NE(createFolders(""), "");
}

TEST(SystemRoutines, ProgramFolderEndsWithASeparator)
{
    EXPECT_EQ(programFolder().back(), '/');
    EXPECT_TRUE(folderExists(programFolder()));
}

TEST(SystemRoutines, DelayKeepsTheEventLoopRunning)
{
    bool fired = false;
    // The timer can fire only if delay() runs the event loop, as nothing else does here.
    QTimer::singleShot(10, [&fired] { fired = true; });
    QElapsedTimer clock;
    clock.start();
    delay(60);
    EXPECT_TRUE(fired);
    EXPECT_GE(clock.elapsed(), 60);
}

// Processor time of the whole process, all its threads together; the difference of two readings is
// what was used between them, however long the clock ran.
double processcpuseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

TEST(SystemRoutines, DelayWaitsWithoutUsingTheProcessor)
{
    // Called from the event loop, as the programs call it (a handler that waits).
    double used = -1;
    qint64 waited = 0;
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        delay(10);  // the application's one-time start-up work is not the wait's
        const double before = processcpuseconds();
        QElapsedTimer clock;
        clock.start();
        delay(1000);
        used = processcpuseconds() - before;
        waited = clock.elapsed();
        loop.quit();
    });
    loop.exec();
    EXPECT_GE(waited, 1000);
    // Fails if the handler never ran, since used starts at -1 and would pass the upper limit
    // below.
    EXPECT_GE(used, 0.0);
    // A wait of 1 s that spun would use about 1 s of processor time; the limit is a twentieth of
    // that.
    EXPECT_LT(used, 0.05) << used << " s of processor time";
}

TEST(SystemRoutines, DelayIsNotCutShortByAQuit)
{
    // The quit comes at 10 ms, inside the delay; a wait that ended with it would fall short of the
    // 200.
    QTimer::singleShot(10, [] { QCoreApplication::quit(); });
    QElapsedTimer clock;
    clock.start();
    delay(200);
    EXPECT_GE(clock.elapsed(), 200);
}

TEST(SystemRoutines, RemovableDriveFollowsTheDeviceFlagInSysfs)
{
    QTemporaryDir folder;
    const fs::path root = folder.path().toStdString();
    struct stat status {};
    ASSERT_EQ(::stat(root.c_str(), &status), 0);
    // Sysfs names a block device by major:minor, such as 8:1, so the made-up tree must carry the
    // number of the device that the temporary folder is really on.
    const std::string device = std::to_string(major(status.st_dev)) + ":" + std::to_string(minor(status.st_dev));

    const auto makesys = [&](const std::string& name, const char* flag) {
        const fs::path sys = root / name;
        fs::create_directories(sys / "dev/block");
        fs::create_directories(sys / "block/sdz/sdz1");
        std::ofstream(sys / "block/sdz/removable") << flag << "\n";
        // The link leads to the partition, while the removable flag lies one folder above it, in
        // sdz, so the flag has to be found through the parent. The relative target is resolved
        // from dev/block, two levels below the tree's root.
        fs::create_symlink("../../block/sdz/sdz1", sys / "dev/block" / device);
        return sys.string();
    };
    EXPECT_TRUE(isRemovableDrive(root.string(), makesys("stick", "1")));
    EXPECT_FALSE(isRemovableDrive(root.string(), makesys("disk", "0")));
    EXPECT_FALSE(isRemovableDrive(root.string(), (root / "nosys").string()));
    EXPECT_FALSE(isRemovableDrive((root / "missing").string(), makesys("other", "1")));
}

TEST(SingleInstance, ASecondCopyWakesTheFirst)
{
    SingleInstance first("TARN TEST IS RUNNING", "TARNTEST");
    ASSERT_TRUE(first.isFirstCopy());
    QSignalSpy woken(&first, &SingleInstance::woken);

    SingleInstance second("TARN TEST IS RUNNING", "TARNTEST");
    EXPECT_FALSE(second.isFirstCopy());
    // Sent from inside the wait, because QSignalSpy::wait counts only signals that arrive while it
    // runs.
    QTimer::singleShot(0, [&second] { second.wakeFirstCopy(); });
    EXPECT_TRUE(woken.wait(5000));
}

TEST(SingleInstance, TheFirstTakesTheParametersAndAnswers)
{
    SingleInstance first("TARN TEST3 IS RUNNING", "TARNTEST3");
    ASSERT_TRUE(first.isFirstCopy());
    QStringList handed;
    first.setRequestHandler([&handed](const QStringList& parameters) {
        handed = parameters;
        return parameters.value(0) == "busy" ? QStringLiteral("Already recording:\nit goes on") : QString();
    });
    SingleInstance second("TARN TEST3 IS RUNNING", "TARNTEST3");
    ASSERT_FALSE(second.isFirstCopy());

    // The later copy waits for the answer, so the first one runs its loop in a thread of its own
    // here: the test plays both sides.
    const auto ask = [&second](const QStringList& parameters) {
        QString answer;
        bool done = false;
        std::thread later([&] {
            answer = second.wakeFirstCopy(parameters);
            done = true;
        });
        QElapsedTimer clock;
        clock.start();
        // The first copy lives in this thread, so it can answer only while events are processed
        // here.
        while (!done && clock.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        later.join();
        return answer;
    };
    // The line break and the % sign would show up a message format that uses them as marks of its
    // own.
    EXPECT_EQ(ask({"5", "second line\nand % sign"}), QString());
    EXPECT_EQ(handed, (QStringList{"5", "second line\nand % sign"}));
    EXPECT_EQ(ask({"busy"}), QStringLiteral("Already recording:\nit goes on"));
    EXPECT_EQ(ask({}), QString());  // a plain wake-up: the later copy does not wait for an answer
}

TEST(SingleInstance, AForeignMessageDoesNotWake)
{
    SingleInstance first("TARN TEST2 IS RUNNING", "TARNTEST2");
    ASSERT_TRUE(first.isFirstCopy());
    QSignalSpy woken(&first, &SingleInstance::woken);
    QLocalSocket stranger;
    // Connects to the first copy's socket by its path, the runtime folder plus the second
    // constructor argument, to send bytes that no SingleInstance wrote.
    stranger.connectToServer(
        QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)).filePath("TARNTEST2"));
    ASSERT_TRUE(stranger.waitForConnected(2000));
    stranger.write("SOMETHING ELSE");
    stranger.flush();
    EXPECT_FALSE(woken.wait(300));
}

TEST(TerminationSignals, SigtermBecomesAnOrdinaryRequest)
{
    TerminationSignals termination;
    QSignalSpy requested(&termination, &TerminationSignals::terminationRequested);
    // The object must exist by now, as SIGTERM's default action would end the test program. The
    // request has to come through the event loop, for the wait does not count one made during
    // raise.
    std::raise(SIGTERM);
    EXPECT_TRUE(requested.wait(5000));
}
