/*
 * Translates a schedule to and from the text that systemd and cron understand. Writing checks the
 * schedule first, then builds a service that starts the player and a timer that starts the
 * service; the schedule's own fields go into the service as X- keys. Reading uses those keys
 * alone, never the command line or the timer, and ends with the same check as writing, so the two
 * must change together. The quoting helpers differ by target, because systemd, its command lines
 * and cron's shell each give other characters a meaning.
 */
#include "player/app/scheduleunits.h"

#include "common/runoutcome.h"

#include <algorithm>
#include <charconv>

namespace {
constexpr std::string_view unitPrefix = "tarntvradio-";
constexpr std::string_view serviceSuffix = ".service";
constexpr std::string_view timerSuffix = ".timer";

// The keys of the service's [Unit] section that keep the schedule; systemd ignores X- keys.
constexpr std::string_view stationKey = "X-TarntvradioStation";
constexpr std::string_view actionKey = "X-TarntvradioAction";
constexpr std::string_view minutesKey = "X-TarntvradioMinutes";
constexpr std::string_view dateKey = "X-TarntvradioDate";
constexpr std::string_view daysKey = "X-TarntvradioDays";
constexpr std::string_view timeKey = "X-TarntvradioTime";

bool hasControlCharacter(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char c) {
        // Where char is signed, the bytes of UTF-8 letters are negative and would count as below
        // 0x20 without this cast.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
}

// A plain value of a unit file: '%' is a specifier, and a line may not end in a backslash.
std::string descriptionText(std::string_view text)
{
    std::string written;
    for (const char c : text) {
        if (c == '%')
            written += "%%";
        else
            written += c;
    }
    return written;
}

// Accepts digits only, used up to the last character: "07" gives 7, while "7a", "+7", an empty
// text and a number too large for int give nullopt. Both bounds are allowed values.
std::optional<int> readNumber(std::string_view text, int fewest, int most)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty() || text[0] == '-' || text[0] == '+' ||
        value < fewest || value > most)
        return std::nullopt;
    return value;
}

std::string_view trimmedView(std::string_view text)
{
    // '\r' counts as space, so a file with CRLF line ends reads the same.
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string twoDigits(int value)
{
    return (value < 10 ? "0" : "") + std::to_string(value);
}

// 5 January 2026 becomes "2026-01-05". The padding matters: readDate insists on ten characters
// with dashes at fixed places.
std::string dateKeyText(const ScheduleDate& date)
{
    return std::to_string(date.year) + "-" + twoDigits(date.month) + "-" + twoDigits(date.day);
}

std::optional<ScheduleDate> readDate(std::string_view text)
{
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    // Each part is checked by itself, so 31 February passes here; the finished schedule still goes
    // through scheduleProblem.
    const auto year = readNumber(text.substr(0, 4), 1970, 9999);
    const auto month = readNumber(text.substr(5, 2), 1, 12);
    const auto day = readNumber(text.substr(8, 2), 1, 31);
    if (!year || !month || !day)
        return std::nullopt;
    return ScheduleDate{*year, *month, *day};
}

// A word for the shell cron runs: in single quotes, a quote written '\''; '%' is cron's line
// break and is escaped with a backslash, which cron removes.
std::string quoteForCron(std::string_view word)
{
    // The word it's becomes 'it'\''s': the quotes close, an escaped quote follows, and they open
    // again.
    std::string quoted = "'";
    for (const char c : word) {
        if (c == '\'')
            quoted += "'\\''";
        else if (c == '%')
            quoted += "\\%";
        else
            quoted += c;
    }
    return quoted + "'";
}
}  // namespace

// With dollars expanded, the word a"b$c is written "a\"b$$c"; as a literal the dollar stays
// single. Reading back needs the same DollarUse, or dollars come out doubled or are refused.
std::string quoteForSystemd(std::string_view word, DollarUse dollars)
{
    std::string quoted = "\"";
    for (const char c : word) {
        switch (c) {
        case '"': quoted += "\\\""; break;
        case '\\': quoted += "\\\\"; break;
        case '%': quoted += "%%"; break;
        case '$': quoted += dollars == DollarUse::expanded ? "$$" : "$"; break;
        default: quoted += c;
        }
    }
    return quoted + "\"";
}

std::optional<std::string> unquoteFromSystemd(std::string_view quoted, DollarUse dollars)
{
    if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"')
        return std::nullopt;
    quoted = quoted.substr(1, quoted.size() - 2);
    std::string word;
    for (std::size_t i = 0; i < quoted.size(); ++i) {
        const char c = quoted[i];
        // A bare quote inside would end the word early, so the text is not one quoted word.
        if (c == '"')
            return std::nullopt;
        if (c == '\\' || c == '%' || (c == '$' && dollars == DollarUse::expanded)) {
            // An escape needs a character after it. In "abc\" the backslash belongs to the last
            // quote, which was cut off above, so the word was never closed.
            if (i + 1 == quoted.size())
                return std::nullopt;
            const char next = quoted[++i];
            if (c == '\\') {
                switch (next) {
                case '\\':
                case '"':
                case '\'': word += next; break;
                case 'n': word += '\n'; break;
                case 't': word += '\t'; break;
                default: return std::nullopt;
                }
            } else if (next == c) {
                word += c;
            } else {
                return std::nullopt;
            }
            continue;
        }
        word += c;
    }
    return word;
}

std::string scheduleServiceName(std::string_view id)
{
    return std::string(unitPrefix) + std::string(id) + std::string(serviceSuffix);
}

std::string scheduleTimerName(std::string_view id)
{
    return std::string(unitPrefix) + std::string(id) + std::string(timerSuffix);
}

std::optional<std::string> scheduleIdOfUnit(std::string_view fileName)
{
    if (!fileName.starts_with(unitPrefix) || !fileName.ends_with(serviceSuffix))
        return std::nullopt;
    // The prefix holds no '.', so it cannot overlap the suffix and the subtraction cannot go below
    // zero.
    const std::string_view id =
        fileName.substr(unitPrefix.size(), fileName.size() - unitPrefix.size() - serviceSuffix.size());
    if (!isScheduleId(id))
        return std::nullopt;
    return std::string(id);
}

ScheduleUnits writeScheduleUnits(const Schedule& schedule, std::string_view playerPath,
                                 const ScheduleEnvironment& environment)
{
    ScheduleUnits units;
    if (const auto problem = scheduleProblem(schedule)) {
        units.problem = *problem;
        return units;
    }
    if (playerPath.empty() || playerPath.front() != '/' || hasControlCharacter(playerPath)) {
        units.problem = "The player's path \"" + std::string(playerPath) + "\" is not a full path.";
        return units;
    }
    // The station stands in plain quotes here, as this text is only shown. The closing quote also
    // keeps a station that ends in a backslash from joining this line to the next.
    const std::string description =
        descriptionText("tarntvradio: " + scheduleActionText(schedule) + " \"" + schedule.station + "\"");

    std::string service = "[Unit]\nDescription=" + description + "\n";
    service += std::string(stationKey) + "=" + quoteForSystemd(schedule.station, DollarUse::literal) + "\n";
    service += std::string(actionKey) + "=" + (schedule.action == ScheduleAction::play ? "play" : "record") + "\n";
    if (schedule.action == ScheduleAction::record)
        service += std::string(minutesKey) + "=" + std::to_string(schedule.minutes) + "\n";
    // Exactly one of the two keys is written, and readScheduleService refuses a file with both or
    // neither.
    if (schedule.date)
        service += std::string(dateKey) + "=" + dateKeyText(*schedule.date) + "\n";
    else
        service += std::string(daysKey) + "=" + std::to_string(schedule.weekdays) + "\n";
    service += std::string(timeKey) + "=" + twoDigits(schedule.hour) + ":" + twoDigits(schedule.minute) + "\n";
    service += "\n[Service]\nType=simple\n";
    for (const auto& [name, value] : environment) {
        // A value with a line break or other control character would end the line early.
        if (hasControlCharacter(value) || value.empty())
            continue;
        // Name and value are quoted together as one word, so a value with spaces stays whole.
        // Environment= does not expand '$', hence the literal form.
        service += "Environment=" + quoteForSystemd(name + "=" + value, DollarUse::literal) + "\n";
    }
    service += "ExecStart=" + quoteForSystemd(playerPath, DollarUse::expanded);
    // Each argument is a quoted word of its own, so a station name with spaces reaches the player
    // as one argument.
    for (const std::string& argument : scheduleArguments(schedule))
        service += " " + quoteForSystemd(argument, DollarUse::expanded);
    service += "\n";

    std::string timer = "[Unit]\nDescription=" + description + "\n\n[Timer]\n";
    timer += "OnCalendar=" + calendarExpression(schedule) + "\n";
    // A recording starts on the second, not within the default minute.
    timer += "AccuracySec=1s\n";
    timer += "Unit=" + scheduleServiceName(schedule.id) + "\n";
    // Enabling hooks the timer to timers.target, so it starts again with the user's manager. The
    // service has no such section: the timer is what starts it.
    timer += "\n[Install]\nWantedBy=timers.target\n";

    units.service = std::move(service);
    units.timer = std::move(timer);
    return units;
}

// Goes line by line through the [Unit] section and passes over keys it does not know, such as
// Description. A known key with a bad value rejects the whole file; a repeated key takes its last
// value.
std::optional<Schedule> readScheduleService(std::string_view text, std::string_view id)
{
    Schedule schedule;
    schedule.id = std::string(id);
    schedule.weekdays = 0;
    bool inUnit = false;
    bool haveStation = false;
    bool haveAction = false;
    bool haveTime = false;
    bool haveDays = false;
    bool haveMinutes = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = trimmedView(text.substr(0, end));
        // A last line without a line break leaves nothing to read, which ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line.front() == '#' || line.front() == ';')
            continue;
        if (line.front() == '[') {
            inUnit = line == "[Unit]";
            continue;
        }
        if (!inUnit)
            continue;
        // Split at the first '=', so a station name may hold more of them.
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            continue;
        const std::string_view key = trimmedView(line.substr(0, equals));
        const std::string_view value = trimmedView(line.substr(equals + 1));
        if (key == stationKey) {
            const auto station = unquoteFromSystemd(value, DollarUse::literal);
            if (!station)
                return std::nullopt;
            schedule.station = *station;
            haveStation = true;
        } else if (key == actionKey) {
            if (value == "record")
                schedule.action = ScheduleAction::record;
            else if (value == "play")
                schedule.action = ScheduleAction::play;
            else
                return std::nullopt;
            haveAction = true;
        } else if (key == minutesKey) {
            const auto minutes = readNumber(value, fewestRecordingMinutes, mostRecordingMinutes);
            if (!minutes)
                return std::nullopt;
            schedule.minutes = *minutes;
            haveMinutes = true;
        } else if (key == dateKey) {
            schedule.date = readDate(value);
            if (!schedule.date)
                return std::nullopt;
        } else if (key == daysKey) {
            // Seven days give at most 127 (all bits set); 0 is refused, since a weekly schedule
            // without a day would never run.
            const auto days = readNumber(value, 1, static_cast<int>(everyWeekday));
            if (!days)
                return std::nullopt;
            schedule.weekdays = static_cast<unsigned>(*days);
            haveDays = true;
        } else if (key == timeKey) {
            if (value.size() != 5 || value[2] != ':')
                return std::nullopt;
            const auto hour = readNumber(value.substr(0, 2), 0, 23);
            const auto minute = readNumber(value.substr(3, 2), 0, 59);
            if (!hour || !minute)
                return std::nullopt;
            schedule.hour = *hour;
            schedule.minute = *minute;
            haveTime = true;
        }
    }
    // The comparison is true when date and days are both there or both missing, and either case is
    // refused.
    if (!haveStation || !haveAction || !haveTime || schedule.date.has_value() == haveDays)
        return std::nullopt;
    if (schedule.action == ScheduleAction::record && !haveMinutes)
        return std::nullopt;
    // A wake-up has no length, so a minutes line in its file is dropped for the default.
    if (schedule.action == ScheduleAction::play)
        schedule.minutes = Schedule().minutes;
    if (scheduleProblem(schedule))
        return std::nullopt;
    return schedule;
}

std::string crontabLine(const Schedule& schedule, std::string_view playerPath, const ScheduleEnvironment& environment)
{
    // Cron's order is minute, hour, day of month, month, weekday: 07:30 on 24 December gives "30 7
    // 24 12 *", and Monday with Friday (bits 0 and 4) gives "30 7 * * 1,5".
    std::string line = std::to_string(schedule.minute) + " " + std::to_string(schedule.hour) + " ";
    if (schedule.date) {
        line += std::to_string(schedule.date->day) + " " + std::to_string(schedule.date->month) + " *";
    } else {
        line += "* * ";
        std::string days;
        for (int day = 0; day < scheduleWeekCount; ++day) {
            if ((schedule.weekdays & (1u << day)) == 0)
                continue;
            if (!days.empty())
                days += ',';
            // cron counts Sunday as 0.
            days += std::to_string((day + 1) % 7);
        }
        line += (schedule.weekdays & everyWeekday) == everyWeekday ? "*" : days;
    }
    for (const auto& [name, value] : environment) {
        if (hasControlCharacter(value) || value.empty())
            continue;
        // Assignments before the command make the shell set them for that command alone.
        line += " " + name + "=" + quoteForCron(value);
    }
    line += " " + quoteForCron(playerPath);
    for (const std::string& argument : scheduleArguments(schedule))
        line += " " + quoteForCron(argument);
    return line;
}
