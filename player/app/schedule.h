#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a schedule does when its time comes.
enum class ScheduleAction {
    // A timed recording of the station (the player's RECORD minutes station).
    record,
    // A wake-up: the station plays, its volume raised from silence (the player's WAKE station).
    play,
};

// A day of the calendar.
struct ScheduleDate {
    int year = 2000;
    int month = 1;
    int day = 1;

    bool operator==(const ScheduleDate&) const = default;
};

// Monday is bit 0, Sunday bit 6.
inline constexpr int scheduleWeekCount = 7;
inline constexpr unsigned everyWeekday = (1u << scheduleWeekCount) - 1;

// One schedule of the player: a station recorded or played once on a date, or every week on some
// days, at a time of day (local time).
struct Schedule {
    // Part of the unit names tarntvradio-<id>.timer and .service: see isScheduleId.
    std::string id;
    std::string station;
    ScheduleAction action = ScheduleAction::record;
    // The recording's length (record only), 1 to 1440.
    int minutes = 60;
    // Set: once, on that date. Unset: every week on the days of weekdays.
    std::optional<ScheduleDate> date;
    unsigned weekdays = 0;
    int hour = 0;
    int minute = 0;

    bool operator==(const Schedule&) const = default;
};

// An id is 1 to 32 lower-case ASCII letters and digits: a unit-name part that needs no escaping.
bool isScheduleId(std::string_view id);
// The smallest number not among the ids taken, as text.
std::string newScheduleId(const std::vector<std::string>& taken);

// Why the schedule cannot be kept (in words for the user), or nullopt when it can.
std::optional<std::string> scheduleProblem(const Schedule& schedule);

// The player's command line that carries the schedule out: RECORD <minutes> <station> or
// WAKE <station>, the station as one argument.
std::vector<std::string> scheduleArguments(const Schedule& schedule);

// The systemd calendar expression (OnCalendar=) of the schedule: "2026-12-24 07:30:00" once,
// "Mon,Fri *-*-* 07:30:00" weekly, "*-*-* 07:30:00" every day.
std::string calendarExpression(const Schedule& schedule);

// "Mon, Wed 07:30" or "2026-12-24 07:30": when the schedule runs, for the list.
std::string scheduleWhenText(const Schedule& schedule);
// "Record 60 min" or "Wake-up".
std::string scheduleActionText(const Schedule& schedule);
