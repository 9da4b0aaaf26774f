/*
 * Checks the code that turns schedules into systemd units, with systemd's own tools as the judge.
 * A Schedule from scheduleOf, onceOn or weeklyOn is written out as a service and a timer, or as a
 * calendar expression, and handed to systemd-analyze through runTool; units are also read back and
 * compared with the original. The asynchronous calls of SystemdCalendarCheck and
 * SystemdUserManager go through awaitAnswer, which runs the event loop until the callback has
 * come.
 */
#include "platform/systemd/systemdusermanager.h"
#include "platform/systemd/unitfolder.h"
#include "player/app/scheduleunits.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Long enough for a loaded machine; a run that takes it has hung.
constexpr int hangMilliseconds = 60000;

Schedule scheduleOf(std::string station, ScheduleAction action = ScheduleAction::record)
{
    Schedule schedule;
    schedule.id = "1";
    schedule.station = std::move(station);
    schedule.action = action;
    schedule.minutes = 45;
    schedule.weekdays = 1u | (1u << 4);
    schedule.hour = 7;
    schedule.minute = 30;
    return schedule;
}

// exitCode stays -1 unless the program ended normally, so a tool that could not start or hung
// never looks like a success; error then holds the reason.
struct ToolRun {
    int exitCode = -1;
    QString out;
    QString error;
};

// Runs a tool with a private home and configuration folder.
ToolRun runTool(const QString& program, const QStringList& arguments, const QString& home)
{
    QProcess process;
    // Starts from the system environment so that PATH and the like remain; only the variables set
    // below differ.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("SYSTEMD_PAGER"), QString());
    // The tools want a runtime folder of the user's; a private one does.
    const QString runtime = home + QStringLiteral("/runtime");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    ToolRun run;
    // waitForFinished also returns false when the program could not start, so this covers a
    // missing tool, a hang and a crash alike.
    if (!process.waitForFinished(hangMilliseconds) || process.exitStatus() != QProcess::NormalExit) {
        run.error = program + QStringLiteral(" did not run: ") + process.errorString();
        return run;
    }
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.error = QString::fromUtf8(process.readAllStandardError());
    return run;
}

TEST(UnitFolderTest, WritesListsReadsAndRemovesWholeFiles)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // The folder does not exist yet: list must take that as empty, and the first write must create
    // it.
    UnitFolder folder(home.path() + QStringLiteral("/systemd/user"));
    EXPECT_TRUE(folder.list().empty());
    EXPECT_TRUE(folder.write("a.timer", "one\n"));
    EXPECT_TRUE(folder.write("a.timer", "two\n"));
    EXPECT_TRUE(folder.write("b.service", std::string("caf\xc3\xa9\n")));
    EXPECT_EQ(folder.list(), (std::vector<std::string>{"a.timer", "b.service"}));
    EXPECT_EQ(folder.read("a.timer"), "two\n");
    EXPECT_EQ(folder.read("b.service"), "caf\xc3\xa9\n");
    EXPECT_TRUE(folder.remove("a.timer"));
    // Removing a file that is no longer there counts as success.
    EXPECT_TRUE(folder.remove("a.timer"));
    EXPECT_EQ(folder.read("a.timer"), std::nullopt);
    // Only plain file names are let in: names that are empty, lead upwards or hold a separator are
    // refused by all three calls.
    for (const char* name : {"../x", "", ".", "..", "a/b"}) {
        EXPECT_FALSE(folder.write(name, "x")) << name;
        EXPECT_EQ(folder.read(name), std::nullopt) << name;
        EXPECT_FALSE(folder.remove(name)) << name;
    }
    // Where "../x" would have landed from systemd/user.
    EXPECT_FALSE(QFile::exists(home.path() + QStringLiteral("/systemd/x")));
}

TEST(UnitFolderTest, TheUserFolderFollowsTheConfigurationHome)
{
    EXPECT_EQ(UnitFolder::userUnitFolder(),
              qEnvironmentVariable("XDG_CONFIG_HOME", QDir::homePath() + "/.config") + QStringLiteral("/systemd/user"));
}

class SystemdVerifyTest : public testing::TestWithParam<Schedule> {};

TEST_P(SystemdVerifyTest, SystemdAcceptsTheUnits)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString unitPath = home.path() + QStringLiteral("/.config/systemd/user");
    UnitFolder folder(unitPath);
    // The space in the XAUTHORITY path makes the service depend on right quoting of the
    // environment values.
    const ScheduleUnits units =
        writeScheduleUnits(GetParam(), TARNTVRADIO_PATH, {{"DISPLAY", ":9"}, {"XAUTHORITY", "/tmp/a b/.Xauthority"}});
    ASSERT_EQ(units.problem, "");
    ASSERT_TRUE(folder.write(scheduleServiceName(GetParam().id), units.service));
    ASSERT_TRUE(folder.write(scheduleTimerName(GetParam().id), units.timer));
    const ToolRun run = runTool(QStringLiteral("systemd-analyze"),
                                {QStringLiteral("--user"), QStringLiteral("verify"),
                                 unitPath + "/" + QString::fromStdString(scheduleTimerName(GetParam().id)),
                                 unitPath + "/" + QString::fromStdString(scheduleServiceName(GetParam().id))},
                                home.path());
    EXPECT_EQ(run.exitCode, 0) << run.error.toStdString();
    // The tool can print warnings and still exit with 0, so its error output must be empty too.
    EXPECT_EQ(run.error.toStdString(), "");
    // The units read back from their folder are the schedule.
    EXPECT_EQ(readScheduleService(*folder.read(scheduleServiceName(GetParam().id)), GetParam().id), GetParam());
}

// A dated schedule has no weekdays, and its minutes go back to the type's default in place of
// scheduleOf's 45. The result must equal what is read back from its units.
Schedule onceOn(ScheduleDate date)
{
    Schedule schedule = scheduleOf("Jazz FM", ScheduleAction::play);
    schedule.date = date;
    schedule.weekdays = 0;
    schedule.minutes = Schedule().minutes;
    return schedule;
}

// The names carry what unit files give a meaning: runs of spaces, quotes, a final backslash, %
// specifiers, $ variables and the marks of comments and sections. Each must come through as plain
// text.
INSTANTIATE_TEST_SUITE_P(Stations, SystemdVerifyTest,
                         testing::Values(scheduleOf("Jazz FM"), scheduleOf("  Radio  One  "),
                                         scheduleOf("Say \"Hi\" it's"), scheduleOf("back\\slash\\"),
                                         scheduleOf("100% %n %h"), scheduleOf("$HOME ${PATH} $$"),
                                         scheduleOf("Radio Café Ørsted 日本"), scheduleOf("; # [Unit] =x"),
                                         onceOn({2026, 12, 24})));

class SystemdCalendarTest : public testing::TestWithParam<Schedule> {};

TEST_P(SystemdCalendarTest, TheCalendarToolReadsTheExpressionAsWritten)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const std::string expression = calendarExpression(GetParam());
    const ToolRun run =
        runTool(QStringLiteral("systemd-analyze"),
                {QStringLiteral("calendar"), QStringLiteral("--"), QString::fromStdString(expression)}, home.path());
    ASSERT_EQ(run.exitCode, 0) << run.error.toStdString();
    // The tool prints its own normal form, so a match means that calendarExpression already writes
    // it that way, and not merely something systemd can parse.
    EXPECT_TRUE(run.out.contains(QStringLiteral("Normalized form: ") + QString::fromStdString(expression)))
        << run.out.toStdString();
}

Schedule weeklyOn(unsigned days, int hour, int minute)
{
    Schedule schedule = scheduleOf("Jazz FM");
    schedule.weekdays = days;
    schedule.hour = hour;
    schedule.minute = minute;
    return schedule;
}

// Covers a single day, scattered days (1 + 4 + 16), two neighbouring bits (32 + 64), all days,
// midnight, the last minute of a day, and a leap day, 29 February 2028.
INSTANTIATE_TEST_SUITE_P(Schedules, SystemdCalendarTest,
                         testing::Values(weeklyOn(1u, 0, 0), weeklyOn(1u | 4u | 16u, 23, 59), weeklyOn(64u, 12, 5),
                                         weeklyOn(everyWeekday, 7, 0), weeklyOn(32u | 64u, 9, 30),
                                         onceOn({2026, 12, 24}), onceOn({2028, 2, 29})));

// Waits for an answer of an asynchronous call, the event loop running.
template <typename Value>
Value awaitAnswer(const std::function<void(std::function<void(Value)>)>& call)
{
    // Empty until the callback comes. Where Value is itself an optional, as for nextElapse, an
    // answer of "none" still fills the outer one and ends the wait.
    std::optional<Value> answer;
    call([&](Value value) { answer = std::move(value); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, hangMilliseconds));
    // After a timeout this gives a default such as false or nullopt, the very values some callers
    // expect; it is the check above that makes the test fail then.
    return answer.value_or(Value{});
}

TEST(SystemdCalendarCheckTest, GivesTheNextElapseOrNoneForAPastDate)
{
    SystemdCalendarCheck check;
    using Next = std::optional<std::string>;
    const auto nextOf = [&](const std::string& expression) {
        return awaitAnswer<Next>([&](std::function<void(Next)> done) { check.nextElapse(expression, done); });
    };
    const Next weekly = nextOf("Mon *-*-* 07:30:00");
    ASSERT_TRUE(weekly.has_value());
    // Only the time is looked for, since the date depends on the day of the run.
    EXPECT_NE(weekly->find("07:30:00"), std::string::npos) << *weekly;
    EXPECT_EQ(nextOf("2000-01-01 00:00:00"), std::nullopt);
    EXPECT_EQ(nextOf("not a calendar"), std::nullopt);
}

// No user manager runs in the test services (the machine's first process is not systemd, so
// systemd --user refuses to start): the manager is found not to answer, and calls fail with its
// words rather than hang.
TEST(SystemdUserManagerTest, WithoutAManagerSaysSoAndFailsItsCalls)
{
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray savedBus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    // An address left here would name a bus whatever the runtime folder is; with it gone and the
    // folder empty, there is no manager to be found.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    SystemdUserManager manager;
    EXPECT_FALSE(awaitAnswer<bool>([&](std::function<void(bool)> done) { manager.probe(done); }));
    using Result = std::pair<bool, std::string>;
    // awaitAnswer takes callbacks of one value, so reload's two are packed into a pair.
    const Result reload = awaitAnswer<Result>([&](std::function<void(Result)> done) {
        manager.reload([done](bool ok, const std::string& error) { done({ok, error}); });
    });
    EXPECT_FALSE(reload.first);
    EXPECT_NE(reload.second, "");
    using Next = std::optional<std::string>;
    EXPECT_EQ(awaitAnswer<Next>(
                  [&](std::function<void(Next)> done) { manager.nextElapse("tarntvradio-1.timer", done); }),
              std::nullopt);
    qputenv("XDG_RUNTIME_DIR", savedRuntime);
    qputenv("DBUS_SESSION_BUS_ADDRESS", savedBus);
}

}  // namespace
