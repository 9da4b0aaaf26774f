/*
 * Tests the way of a Schedule from its fields to the texts that make the system run it, and back.
 * The fields are checked first, then written as a systemd service and timer or as one crontab
 * line; the service file can be read back into an equal Schedule. Most tests are tables of cases
 * built with weekly(), once() and with(), which start from a valid schedule and change what the
 * case is about. The texts are compared in memory, without installing or running anything.
 */
#include "player/app/schedule.h"
#include "player/app/scheduleunits.h"

#include <gtest/gtest.h>

namespace {

// Action and minutes keep their defaults, a recording of 60 minutes, as the crontab test shows.
Schedule weekly(unsigned days, int hour, int minute)
{
    Schedule schedule;
    schedule.id = "1";
    schedule.station = "Jazz FM";
    schedule.weekdays = days;
    schedule.hour = hour;
    schedule.minute = minute;
    return schedule;
}

// The weekdays are 0 because a schedule has either a date or weekdays, not both.
Schedule once(ScheduleDate date, int hour, int minute)
{
    Schedule schedule = weekly(0, hour, minute);
    schedule.date = date;
    return schedule;
}

// One bit for each day, from Monday in bit 0 to Sunday in bit 6. Monday and Friday together are 1
// + 16 = 17, the number the service file holds.
constexpr unsigned monday = 1u << 0;
constexpr unsigned wednesday = 1u << 2;
constexpr unsigned friday = 1u << 4;
constexpr unsigned sunday = 1u << 6;

struct CalendarCase {
    Schedule schedule;
    std::string expression;
    std::string when;
};

class CalendarTest : public testing::TestWithParam<CalendarCase> {};

TEST_P(CalendarTest, GivesTheCalendarExpressionAndTheListText)
{
    EXPECT_EQ(calendarExpression(GetParam().schedule), GetParam().expression);
    EXPECT_EQ(scheduleWhenText(GetParam().schedule), GetParam().when);
}

// The two texts differ in form: the expression has seconds and no space after the commas, the list
// text has the space. With all seven days set, the expression leaves the day names out and the
// list says "Every day".
INSTANTIATE_TEST_SUITE_P(
    Schedules, CalendarTest,
    testing::Values(CalendarCase{once({2026, 12, 24}, 7, 30), "2026-12-24 07:30:00", "2026-12-24 07:30"},
                    CalendarCase{once({2028, 2, 29}, 0, 0), "2028-02-29 00:00:00", "2028-02-29 00:00"},
                    CalendarCase{weekly(monday, 6, 5), "Mon *-*-* 06:05:00", "Mon 06:05"},
                    CalendarCase{weekly(monday | wednesday | friday, 23, 59), "Mon,Wed,Fri *-*-* 23:59:00",
                                 "Mon, Wed, Fri 23:59"},
                    CalendarCase{weekly(sunday, 12, 0), "Sun *-*-* 12:00:00", "Sun 12:00"},
                    CalendarCase{weekly(everyWeekday, 7, 0), "*-*-* 07:00:00", "Every day 07:00"}));

struct ProblemCase {
    Schedule schedule;
    bool refused;
};

// Takes the schedule by value, so the shared one passed in stays as it is.
Schedule with(Schedule schedule, const std::function<void(Schedule&)>& change)
{
    change(schedule);
    return schedule;
}

class ScheduleProblemTest : public testing::TestWithParam<ProblemCase> {};

TEST_P(ScheduleProblemTest, RefusesWhatCannotBeKept)
{
    EXPECT_EQ(scheduleProblem(GetParam().schedule).has_value(), GetParam().refused);
}

// The valid schedule from which the cases change one thing at a time, so that a refusal can only
// come from that change.
const Schedule good = weekly(monday, 7, 30);

// Minutes go from 1 to 1440, so 0 and 1441 are the first values outside. Dates must exist: 29
// February is refused in 2026, while the calendar cases above use it in the leap year 2028. "\xc3"
// begins a UTF-8 character that never ends, and "\xc0\xaf" spells a slash in more bytes than UTF-8
// allows.
INSTANTIATE_TEST_SUITE_P(
    Fields, ScheduleProblemTest,
    testing::Values(ProblemCase{good, false}, ProblemCase{once({2026, 2, 28}, 0, 0), false},
                    ProblemCase{with(good, [](Schedule& s) { s.minutes = 1440; }), false},
                    ProblemCase{with(good, [](Schedule& s) { s.station = "Radio Café Ørsted"; }), false},
                    ProblemCase{with(good, [](Schedule& s) { s.minutes = 0; }), true},
                    ProblemCase{with(good, [](Schedule& s) { s.minutes = 1441; }), true},
                    ProblemCase{with(good,
                                     [](Schedule& s) {
                                         // A wake-up has no length, so 0 minutes are no problem
                                         // here, though they are for a recording.
                                         s.action = ScheduleAction::play;
                                         s.minutes = 0;
                                     }),
                                false},
                    ProblemCase{with(good, [](Schedule& s) { s.station = ""; }), true},
                    ProblemCase{with(good, [](Schedule& s) { s.station = "Two\nLines"; }), true},
                    ProblemCase{with(good, [](Schedule& s) { s.station = "Tab\there"; }), true},
                    ProblemCase{with(good, [](Schedule& s) { s.station = "Bad \xc3"; }), true},
                    ProblemCase{with(good, [](Schedule& s) { s.station = "Overlong \xc0\xaf"; }), true},
                    ProblemCase{with(good, [](Schedule& s) { s.id = "../x"; }), true},
                    ProblemCase{with(good, [](Schedule& s) { s.id = "A1"; }), true},
                    ProblemCase{with(good, [](Schedule& s) { s.id = std::string(33, 'a'); }), true},
                    ProblemCase{with(good, [](Schedule& s) { s.weekdays = 0; }), true},
                    ProblemCase{with(good, [](Schedule& s) { s.weekdays = 1u << 7; }), true},
                    ProblemCase{with(good, [](Schedule& s) { s.hour = 24; }), true},
                    ProblemCase{with(good, [](Schedule& s) { s.minute = 60; }), true},
                    ProblemCase{once({2026, 2, 29}, 0, 0), true}, ProblemCase{once({2026, 13, 1}, 0, 0), true},
                    ProblemCase{once({2026, 4, 31}, 0, 0), true}));

TEST(ScheduleIdTest, NewIdIsTheSmallestNumberNotTaken)
{
    EXPECT_EQ(newScheduleId({}), "1");
    EXPECT_EQ(newScheduleId({"1", "2", "4"}), "3");
    // An id that is not a number takes no number away, and the search begins at 1 even if higher
    // ones are in use.
    EXPECT_EQ(newScheduleId({"2", "abc"}), "1");
}

TEST(ScheduleIdTest, OnlyOurServiceFilesGiveAnId)
{
    EXPECT_EQ(scheduleIdOfUnit("tarntvradio-12.service"), "12");
    // A schedule has a service and a timer of the same id; only the service gives it, so the pair
    // counts once.
    EXPECT_EQ(scheduleIdOfUnit("tarntvradio-12.timer"), std::nullopt);
    EXPECT_EQ(scheduleIdOfUnit("tarntvradio-.service"), std::nullopt);
    EXPECT_EQ(scheduleIdOfUnit("tarntvradio-a b.service"), std::nullopt);
    EXPECT_EQ(scheduleIdOfUnit("other-1.service"), std::nullopt);
    EXPECT_EQ(scheduleServiceName("7"), "tarntvradio-7.service");
    EXPECT_EQ(scheduleTimerName("7"), "tarntvradio-7.timer");
}

// One word and its two quoted forms: command for ExecStart, where systemd expands a dollar sign,
// and assignment for places where the dollar stands for itself.
struct QuoteCase {
    std::string word;
    std::string command;
    std::string assignment;
};

class SystemdQuoteTest : public testing::TestWithParam<QuoteCase> {};

TEST_P(SystemdQuoteTest, QuotesAsSystemdReadsAndComesBack)
{
    const QuoteCase& c = GetParam();
    EXPECT_EQ(quoteForSystemd(c.word, DollarUse::expanded), c.command);
    EXPECT_EQ(quoteForSystemd(c.word, DollarUse::literal), c.assignment);
    // Each form must be read with the DollarUse it was written with, or the dollar signs would not
    // come back as they were.
    EXPECT_EQ(unquoteFromSystemd(c.command, DollarUse::expanded), c.word);
    EXPECT_EQ(unquoteFromSystemd(c.assignment, DollarUse::literal), c.word);
}

// The percent sign is doubled in both forms, the dollar sign only in the command: "$HOME" becomes
// "$$HOME" there and stays "$HOME" in the assignment. Quotes and backslashes get a backslash in
// both.
INSTANTIATE_TEST_SUITE_P(Words, SystemdQuoteTest,
                         testing::Values(QuoteCase{"Jazz", "\"Jazz\"", "\"Jazz\""}, QuoteCase{"", "\"\"", "\"\""},
                                         QuoteCase{"Radio One  FM", "\"Radio One  FM\"", "\"Radio One  FM\""},
                                         QuoteCase{"Say \"Hi\"", "\"Say \\\"Hi\\\"\"", "\"Say \\\"Hi\\\"\""},
                                         QuoteCase{"It's", "\"It's\"", "\"It's\""},
                                         QuoteCase{"back\\slash\\", "\"back\\\\slash\\\\\"", "\"back\\\\slash\\\\\""},
                                         QuoteCase{"100% Hits %n", "\"100%% Hits %%n\"", "\"100%% Hits %%n\""},
                                         QuoteCase{"$HOME ${X}", "\"$$HOME $${X}\"", "\"$HOME ${X}\""},
                                         QuoteCase{"Radio Café Ørsted Ω", "\"Radio Café Ørsted Ω\"",
                                                   "\"Radio Café Ørsted Ω\""},
                                         QuoteCase{" ;#x ", "\" ;#x \"", "\" ;#x \""}));

TEST(SystemdQuoteTest, RefusesWhatIsNotOneQuotedWord)
{
    // The refused texts are empty, lack a quote at one end or both, have a bare quote in the
    // middle, escape their closing quote, hold a single percent sign, or use an unknown escape.
    for (const char* text : {"", "\"", "abc", "\"a\"b\"", "\"a\\\"", "\"100%\"", "\"\\q\"", "\"a%b\""})
        EXPECT_EQ(unquoteFromSystemd(text, DollarUse::literal), std::nullopt) << text;
    // A single dollar sign is refused only in a command, where a literal one has to be doubled.
    EXPECT_EQ(unquoteFromSystemd("\"$x\"", DollarUse::expanded), std::nullopt);
}

const ScheduleEnvironment environment{{"DISPLAY", ":1"},
                                      {"XAUTHORITY", "/home/u/.Xauthority"},
                                      {"XDG_RUNTIME_DIR", "/run/user/1000"},
                                      {"DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1000/bus"}};

TEST(ScheduleUnitsTest, WritesServiceAndTimerOfARecording)
{
    Schedule schedule = weekly(monday | friday, 7, 30);
    schedule.id = "3";
    // The name holds the three characters that need care, and they come out differently by place.
    // The description doubles only the percent sign, the station line also escapes the quotes, and
    // ExecStart doubles the dollar sign as well.
    schedule.station = "100% \"Jazz\" $1";
    schedule.minutes = 45;
    const ScheduleUnits units = writeScheduleUnits(schedule, "/usr/local/bin/tarntvradio", environment);
    EXPECT_EQ(units.problem, "");
    EXPECT_EQ(units.service,
              "[Unit]\n"
              "Description=tarntvradio: Record 45 min \"100%% \"Jazz\" $1\"\n"
              "X-TarntvradioStation=\"100%% \\\"Jazz\\\" $1\"\n"
              "X-TarntvradioAction=record\n"
              "X-TarntvradioMinutes=45\n"
              "X-TarntvradioDays=17\n"
              "X-TarntvradioTime=07:30\n"
              "\n"
              "[Service]\n"
              "Type=simple\n"
              "Environment=\"DISPLAY=:1\"\n"
              "Environment=\"XAUTHORITY=/home/u/.Xauthority\"\n"
              "Environment=\"XDG_RUNTIME_DIR=/run/user/1000\"\n"
              "Environment=\"DBUS_SESSION_BUS_ADDRESS=unix:path=/run/user/1000/bus\"\n"
              "ExecStart=\"/usr/local/bin/tarntvradio\" \"RECORD\" \"45\" \"100%% \\\"Jazz\\\" $$1\"\n");
    // The timer names its service by the id, here 3, and carries the time; the service holds what
    // is to be run.
    EXPECT_EQ(units.timer,
              "[Unit]\n"
              "Description=tarntvradio: Record 45 min \"100%% \"Jazz\" $1\"\n"
              "\n"
              "[Timer]\n"
              "OnCalendar=Mon,Fri *-*-* 07:30:00\n"
              "AccuracySec=1s\n"
              "Unit=tarntvradio-3.service\n"
              "\n"
              "[Install]\n"
              "WantedBy=timers.target\n");
}

TEST(ScheduleUnitsTest, AWakeUpRunsTheWakeWord)
{
    Schedule schedule = once({2027, 1, 2}, 6, 45);
    schedule.action = ScheduleAction::play;
    const ScheduleUnits units = writeScheduleUnits(schedule, "/opt/t r/tarntvradio", {});
    // The folder name contains a space, so without the quotes systemd would take the path for two
    // words.
    EXPECT_NE(units.service.find("ExecStart=\"/opt/t r/tarntvradio\" \"WAKE\" \"Jazz FM\"\n"), std::string::npos);
    EXPECT_EQ(units.service.find("Environment="), std::string::npos);
    // A wake-up has no minutes to write, and readScheduleService must accept the file without
    // them.
    EXPECT_EQ(units.service.find("X-TarntvradioMinutes"), std::string::npos);
}

TEST(ScheduleUnitsTest, RefusesWhatCannotBeWritten)
{
    Schedule schedule = weekly(monday, 7, 30);
    // A line break in the name would end its line in the unit file and turn the rest into a line
    // of its own.
    schedule.station = "Line\nbreak";
    EXPECT_NE(writeScheduleUnits(schedule, "/usr/bin/tarntvradio", {}).problem.find("control character"),
              std::string::npos);
    // The program must be given with its full path; a bare name is refused.
    EXPECT_NE(writeScheduleUnits(weekly(monday, 7, 30), "tarntvradio", {}).problem, "");
    // A variable that is empty or has a line break is left out, but the schedule is still written.
    const ScheduleUnits units =
        writeScheduleUnits(weekly(monday, 7, 30), "/usr/bin/tarntvradio", {{"DISPLAY", "x\ny"}, {"XAUTHORITY", ""}});
    EXPECT_EQ(units.problem, "");
    EXPECT_EQ(units.service.find("Environment="), std::string::npos);
}

class ScheduleReadBackTest : public testing::TestWithParam<Schedule> {};

TEST_P(ScheduleReadBackTest, ReadsBackWhatWasWritten)
{
    const ScheduleUnits units = writeScheduleUnits(GetParam(), "/usr/bin/tarntvradio", environment);
    ASSERT_EQ(units.problem, "");
    // The id is passed in because the text of the service does not hold it; it comes from the file
    // name.
    EXPECT_EQ(readScheduleService(units.service, GetParam().id), GetParam());
}

// The name with "[Unit]" in it must not be taken for the start of a section. The wake-up has the
// default minutes, which its file does not carry, so the reader has to fill them in for the two
// schedules to be equal.
INSTANTIATE_TEST_SUITE_P(
    Schedules, ScheduleReadBackTest,
    testing::Values(good, once({2026, 12, 24}, 23, 59), with(good, [](Schedule& s) { s.minutes = 1; }),
                    with(good, [](Schedule& s) { s.action = ScheduleAction::play; }),
                    with(good, [](Schedule& s) { s.station = "  spaces  \\ \" ' % $ ; # [Unit]"; }),
                    with(good, [](Schedule& s) { s.station = "Radio Café Ørsted 日本"; }),
                    with(good, [](Schedule& s) { s.weekdays = everyWeekday; })));

TEST(ScheduleReadBackTest, LeavesOutFilesThatAreNotWholeSchedules)
{
    const std::string written = writeScheduleUnits(good, "/usr/bin/tarntvradio", {}).service;
    // Removes the whole line that starts with the key; the + 1 takes its line break too. The key
    // must be in the text, since erase throws for a position past the end.
    const auto without = [&](const std::string& key) {
        std::string text = written;
        const std::size_t at = text.find(key);
        text.erase(at, text.find('\n', at) - at + 1);
        return text;
    };
    EXPECT_TRUE(readScheduleService(written, "1"));
    EXPECT_FALSE(readScheduleService(written, "Bad id"));
    // A recording needs all five lines, so the file without any one of them is not read.
    for (const char* key : {"X-TarntvradioStation", "X-TarntvradioAction", "X-TarntvradioMinutes", "X-TarntvradioDays",
                            "X-TarntvradioTime"})
        EXPECT_FALSE(readScheduleService(without(key), "1")) << key;
    EXPECT_FALSE(readScheduleService("", "1"));
    std::string both = written;
    // The file already has its weekdays; with a date added it would say two different things about
    // when to run.
    both.insert(both.find("X-TarntvradioTime"), "X-TarntvradioDate=2026-01-01\n");
    EXPECT_FALSE(readScheduleService(both, "1"));
    std::string moved = written;
    // The keys now stand under [Other] after an empty [Service], so they are all present but not
    // in [Unit], where they count.
    moved.insert(0, "[Service]\n");
    moved.replace(moved.find("[Unit]"), 6, "[Other]");
    EXPECT_FALSE(readScheduleService(moved, "1"));
}

TEST(CrontabLineTest, GivesTimeFieldsEnvironmentAndQuotedCommand)
{
    Schedule schedule = weekly(monday | sunday, 7, 5);
    schedule.station = "It's 100%";
    // Cron counts Sunday as 0 and Monday as 1, which gives "1,0". The apostrophe closes the quoted
    // text, stands escaped and opens it again; the percent sign needs its backslash because cron
    // would read it as a line break.
    EXPECT_EQ(crontabLine(schedule, "/usr/local/bin/tarntvradio", {{"DISPLAY", ":0"}, {"XAUTHORITY", "/h/.Xa"}}),
              "5 7 * * 1,0 DISPLAY=':0' XAUTHORITY='/h/.Xa' '/usr/local/bin/tarntvradio' 'RECORD' '60' "
              "'It'\\''s 100\\%'");
    schedule = once({2026, 12, 24}, 23, 0);
    schedule.action = ScheduleAction::play;
    // Minute, hour, day and month come first; a crontab line has no field for the year, so 2026
    // does not appear.
    EXPECT_EQ(crontabLine(schedule, "/usr/bin/tarntvradio", {}),
              "0 23 24 12 * '/usr/bin/tarntvradio' 'WAKE' 'Jazz FM'");
    // All seven days become a star instead of a list.
    EXPECT_EQ(crontabLine(weekly(everyWeekday, 1, 2), "/p", {}), "2 1 * * * '/p' 'RECORD' '60' 'Jazz FM'");
}

}  // namespace
