/*
 * Runs a ScheduleKeeper over an in-memory unit folder, a fake user manager and a fake calendar,
 * and checks the files written, the manager calls and the texts reported. Saving and removing
 * report through a callback, and the fixture collects what it says; an empty text means success.
 * Reload, enable and disable requests stay open until a test calls answerAll(), so the state
 * between a request and its answer can be looked at too.
 */
#include "player/app/schedulekeeper.h"
#include "tests/support/fakeschedule.h"

#include <gtest/gtest.h>

namespace {

class ScheduleKeeperTest : public testing::Test {
protected:
    ScheduleKeeperTest()
    {
        schedule.id = "1";
        schedule.station = "Jazz FM";
        schedule.weekdays = 1;
        schedule.hour = 7;
        schedule.minute = 30;
    }

    // The probe tells the keeper whether a manager answers, so a test that wants none must clear
    // manager.answers before calling this. The probe leaves no entry in manager.calls.
    std::unique_ptr<ScheduleKeeper> makeKeeper()
    {
        auto keeper = std::make_unique<ScheduleKeeper>(
            ScheduleKeeperPorts{manager, folder, calendar, "/usr/bin/tarntvradio", {{"DISPLAY", ":0"}}});
        keeper->probe({});
        return keeper;
    }

    FakeUserManager manager;
    FakeUnitFolder folder;
    FakeCalendarCheck calendar;
    Schedule schedule;
    std::vector<std::string> problems;
    // Adds one text per finished operation, so problems.size() counts the reports and
    // problems.at(n) belongs to the operation n places after the first.
    ScheduleKeeper::Done record = [this](const std::string& problem) { problems.push_back(problem); };
};

TEST_F(ScheduleKeeperTest, SavingWritesUnitsThenReloadsAndStartsTheTimer)
{
    auto keeper = makeKeeper();
    keeper->save(schedule, record);
    EXPECT_EQ(folder.files.count("tarntvradio-1.service"), 1u);
    EXPECT_EQ(folder.files.count("tarntvradio-1.timer"), 1u);
    // Nothing waited: the manager has been asked and not yet answered.
    EXPECT_EQ(manager.calls, std::vector<std::string>{"daemon-reload"});
    EXPECT_TRUE(problems.empty());
    // Answering the reload makes the keeper ask for the enable, which is answered in the same
    // call. The report comes once, at the end of the chain.
    manager.answerAll();
    EXPECT_EQ(manager.calls, (std::vector<std::string>{"daemon-reload", "enable --now tarntvradio-1.timer"}));
    EXPECT_EQ(problems, std::vector<std::string>{""});
    EXPECT_EQ(keeper->schedules(), std::vector<Schedule>{schedule});
    EXPECT_EQ(keeper->newId(), "2");
}

TEST_F(ScheduleKeeperTest, SavingAgainRestartsTheTimerWithItsNewCalendar)
{
    auto keeper = makeKeeper();
    keeper->save(schedule, record);
    manager.answerAll();
    manager.calls.clear();
    schedule.hour = 8;
    keeper->save(schedule, record);
    manager.answerAll();
    // systemd leaves a timer that is already active as it is on "enable --now", so the old one is
    // disabled first to make the new hour count.
    EXPECT_EQ(manager.calls,
              (std::vector<std::string>{"daemon-reload", "disable --now tarntvradio-1.timer",
                                        "enable --now tarntvradio-1.timer"}));
    EXPECT_EQ(keeper->schedules().at(0).hour, 8);
}

TEST_F(ScheduleKeeperTest, DeletingStopsTheTimerRemovesTheUnitsAndReloads)
{
    auto keeper = makeKeeper();
    keeper->save(schedule, record);
    manager.answerAll();
    // A file that is not the keeper's, to show that removing takes just the two units of the given
    // id.
    folder.files["other.service"] = "[Unit]\n";
    manager.calls.clear();
    keeper->remove("1", record);
    manager.answerAll();
    // The reverse of saving: the timer is stopped first, and the reload comes last.
    EXPECT_EQ(manager.calls, (std::vector<std::string>{"disable --now tarntvradio-1.timer", "daemon-reload"}));
    EXPECT_EQ(folder.list(), std::vector<std::string>{"other.service"});
    EXPECT_EQ(problems, (std::vector<std::string>{"", ""}));
}

TEST_F(ScheduleKeeperTest, TellsWhatTheManagerOrTheFolderRefused)
{
    auto keeper = makeKeeper();
    keeper->save(schedule, record);
    manager.answerAll(false, "Access denied");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("Access denied"), std::string::npos);
    folder.readOnly = true;
    keeper->save(schedule, record);
    // There is no answerAll() here: a refused write is reported before save() returns.
    EXPECT_NE(problems.at(1), "");
    folder.readOnly = false;
    // The folder can be written again, so this refusal can come only from the carriage return in
    // the name.
    schedule.station = "a\rb";
    keeper->save(schedule, record);
    EXPECT_NE(problems.at(2).find("control character"), std::string::npos);
    keeper->remove("../x", record);
    EXPECT_NE(problems.at(3), "");
}

TEST_F(ScheduleKeeperTest, ANewScheduleWhoseTimerCannotBeWrittenLeavesNoService)
{
    auto keeper = makeKeeper();
    // The service must not stay behind without its timer, and the manager is not asked for
    // anything.
    folder.refusedEnding = ".timer";
    keeper->save(schedule, record);
    EXPECT_NE(problems.at(0), "");
    EXPECT_TRUE(folder.files.empty());
    EXPECT_TRUE(manager.calls.empty());
}

TEST_F(ScheduleKeeperTest, WithoutAManagerKeepsTheFilesAndTakesTheNextRunFromTheCalendar)
{
    manager.answers = false;
    auto keeper = makeKeeper();
    EXPECT_FALSE(keeper->managerAnswers());
    keeper->save(schedule, record);
    EXPECT_TRUE(manager.calls.empty());
    // With no manager to wait for, success is reported from within save().
    EXPECT_EQ(problems, std::vector<std::string>{""});
    std::optional<std::string> next;
    keeper->nextRun(schedule, [&](std::optional<std::string> text) { next = std::move(text); });
    EXPECT_EQ(calendar.expressions, std::vector<std::string>{"Mon *-*-* 07:30:00"});
    // A Friday for a Monday schedule: the text is the calendar's reply handed on, not worked out
    // from the schedule.
    EXPECT_EQ(next, "Fri 2026-12-25 07:30:00 CET");
    // Cron wants the minute before the hour, so 7:30 gives "30 7". The quotes keep "Jazz FM" one
    // argument.
    EXPECT_EQ(keeper->crontabLineOf(schedule),
              "30 7 * * 1 DISPLAY=':0' '/usr/bin/tarntvradio' 'RECORD' '60' 'Jazz FM'");
    keeper->remove("1", record);
    EXPECT_TRUE(folder.files.empty());
}

TEST_F(ScheduleKeeperTest, WithAManagerTakesTheNextRunFromIt)
{
    auto keeper = makeKeeper();
    std::optional<std::string> next;
    keeper->nextRun(schedule, [&](std::optional<std::string> text) { next = std::move(text); });
    EXPECT_EQ(manager.calls, std::vector<std::string>{"next tarntvradio-1.timer"});
    EXPECT_EQ(next, "Mon 2026-12-21 07:30:00 CET");
}

TEST_F(ScheduleKeeperTest, AnswersAfterTheKeeperIsGoneAreDropped)
{
    auto keeper = makeKeeper();
    keeper->save(schedule, record);
    // The reload is still open here. Its late answer must neither reach the destroyed keeper nor
    // call the callback.
    keeper.reset();
    manager.answerAll();
    EXPECT_TRUE(problems.empty());
}

TEST_F(ScheduleKeeperTest, ListsOnlyWholeSchedulesOfOurs)
{
    auto keeper = makeKeeper();
    // None of the three counts: a service without a readable schedule, an id with a space in it,
    // and a name without the prefix. The broken 9 does not push the next id up either.
    folder.files["tarntvradio-9.service"] = "[Unit]\nDescription=broken\n";
    folder.files["tarntvradio-x y.service"] = "";
    folder.files["unrelated.timer"] = "";
    EXPECT_TRUE(keeper->schedules().empty());
    EXPECT_EQ(keeper->newId(), "1");
}

}  // namespace
