/*
 * Checks a schedule and turns it into the forms its users need: the player's command words, a
 * calendar expression of the kind systemd timers take, and texts to show. The formatting functions
 * do not check their fields, so scheduleProblem has to pass first. A date, when set, takes
 * precedence over the weekdays, whose bits run from Monday at bit 0 to Sunday at bit 6.
 */
#include "player/app/schedule.h"

#include "common/runoutcome.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <set>

namespace {
constexpr std::array<const char*, scheduleWeekCount> weekdayNames{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
constexpr std::size_t longestScheduleId = 32;

bool isLeapYear(int year)
{
    // Century years need the division by 400: 2000 is a leap year, 1900 is not, 2024 is one by the
    // first test.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month)
{
    constexpr std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month indexes the table, so it must be 1 to 12 before this is called.
    return month == 2 && isLeapYear(year) ? 29 : days[static_cast<std::size_t>(month - 1)];
}

bool hasControlCharacter(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char c) {
        // Where char is signed, a byte such as 0xc3 is negative and would pass for a control
        // character without this cast.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
}

// True when the text is well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool isUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        unsigned code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // Leads 0xc0 and 0xc1 could begin only overlong forms, so the range starts at 0xc2 and
        // two-byte characters need no further check below.
        if (lead >= 0xc2 && lead <= 0xdf) {
            length = 2;
            code = lead & 0x1fu;
        } else if (lead >= 0xe0 && lead <= 0xef) {
            length = 3;
            code = lead & 0x0fu;
        } else if (lead >= 0xf0 && lead <= 0xf4) {
            length = 4;
            code = lead & 0x07u;
        } else {
            return false;
        }
        // A character cut off at the end of the text is refused here, before the loop would read
        // past it.
        if (i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xc0u) != 0x80u)
                return false;
            // Each following byte adds six bits: e2 82 ac gives 0x2, then 0x82, then 0x20ac, the
            // euro sign.
            code = (code << 6) | (next & 0x3fu);
        }
        // The lead byte alone does not settle these: e0 80 80 decodes to 0, an overlong form, and
        // f4 90 80 80 to 0x110000, beyond the last code point.
        if ((length == 3 && (code < 0x800 || (code >= 0xd800 && code <= 0xdfff))) ||
            (length == 4 && (code < 0x10000 || code > 0x10ffff)))
            return false;
        i += length;
    }
    return true;
}

std::string twoDigits(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

std::string dateText(const ScheduleDate& date)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

std::string dayList(unsigned weekdays, const char* separator)
{
    std::string days;
    for (std::size_t day = 0; day < weekdayNames.size(); ++day) {
        if ((weekdays & (1u << day)) == 0)
            continue;
        if (!days.empty())
            days += separator;
        days += weekdayNames[day];
    }
    return days;
}
}  // namespace

bool isScheduleId(std::string_view id)
{
    return !id.empty() && id.size() <= longestScheduleId &&
        std::all_of(id.begin(), id.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
}

std::string newScheduleId(const std::vector<std::string>& taken)
{
    const std::set<std::string> used(taken.begin(), taken.end());
    // Takes the lowest free number, so gaps are filled again: with "1" and "3" taken the new id is
    // "2". Taken ids that are not numbers do no harm, as the comparison is by text.
    for (unsigned long number = 1;; ++number) {
        std::string id = std::to_string(number);
        if (used.count(id) == 0)
            return id;
    }
}

std::optional<std::string> scheduleProblem(const Schedule& schedule)
{
    if (!isScheduleId(schedule.id))
        return "The schedule's id \"" + schedule.id + "\" is not 1 to 32 lower-case letters and digits.";
    if (schedule.station.empty())
        return std::string("Choose a station.");
    if (hasControlCharacter(schedule.station))
        return "The station's name has a control character (a line break or a tab, for example): rename the "
               "station before scheduling it.";
    if (!isUtf8(schedule.station))
        return std::string("The station's name is not valid UTF-8.");
    // The minutes count only for a recording; a wake-up passes with whatever it holds.
    if (schedule.action == ScheduleAction::record &&
        (schedule.minutes < fewestRecordingMinutes || schedule.minutes > mostRecordingMinutes))
        return badMinutesMessage(std::to_string(schedule.minutes));
    if (schedule.hour < 0 || schedule.hour > 23 || schedule.minute < 0 || schedule.minute > 59)
        return std::string("The time of day is not one a clock shows.");
    if (schedule.date) {
        const ScheduleDate& date = *schedule.date;
        // The order matters: the month is tested before daysInMonth uses it, and the || stops at
        // the first failure.
        if (date.year < 1970 || date.year > 9999 || date.month < 1 || date.month > 12 || date.day < 1 ||
            date.day > daysInMonth(date.year, date.month))
            return "The date " + dateText(date) + " is not one of the calendar.";
    } else if ((schedule.weekdays & everyWeekday) == 0 || (schedule.weekdays & ~everyWeekday) != 0) {
        // Bits outside the week are refused with the same message as an empty choice.
        return std::string("Choose at least one day of the week.");
    }
    return std::nullopt;
}

std::vector<std::string> scheduleArguments(const Schedule& schedule)
{
    if (schedule.action == ScheduleAction::play)
        return {"WAKE", schedule.station};
    // The station stays one element of the list, spaces included, so no quoting is added here.
    return {"RECORD", std::to_string(schedule.minutes), schedule.station};
}

std::string calendarExpression(const Schedule& schedule)
{
    const std::string time = twoDigits(schedule.hour) + ":" + twoDigits(schedule.minute) + ":00";
    if (schedule.date)
        return dateText(*schedule.date) + " " + time;
    if ((schedule.weekdays & everyWeekday) == everyWeekday)
        return "*-*-* " + time;
    // Weekdays 17 (bits 0 and 4) at 7:05 give "Mon,Fri *-*-* 07:05:00".
    return dayList(schedule.weekdays, ",") + " *-*-* " + time;
}

std::string scheduleWhenText(const Schedule& schedule)
{
    const std::string time = twoDigits(schedule.hour) + ":" + twoDigits(schedule.minute);
    if (schedule.date)
        return dateText(*schedule.date) + " " + time;
    if ((schedule.weekdays & everyWeekday) == everyWeekday)
        return "Every day " + time;
    return dayList(schedule.weekdays, ", ") + " " + time;
}

std::string scheduleActionText(const Schedule& schedule)
{
    if (schedule.action == ScheduleAction::play)
        return "Wake-up";
    return "Record " + std::to_string(schedule.minutes) + " min";
}
