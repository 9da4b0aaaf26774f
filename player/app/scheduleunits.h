#pragma once
#include "player/app/schedule.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The variables a program started by the user's service manager (or cron) needs to reach the
// user's display, sound and session bus; each is taken from the player's own environment where set.
inline constexpr const char* scheduleEnvironmentNames[] = {"DISPLAY", "XAUTHORITY", "XDG_RUNTIME_DIR",
                                                           "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS"};
// Name and value, in the order of scheduleEnvironmentNames; names not set are left out.
using ScheduleEnvironment = std::vector<std::pair<std::string, std::string>>;

// One word of a unit file's command line or assignment list, as systemd reads it back: in double
// quotes, with '"' and '\' escaped by a backslash, '%' written "%%" (a specifier otherwise) and, where
// dollars are expanded (ExecStart=), '$' written "$$".
enum class DollarUse { expanded, literal };
std::string quoteForSystemd(std::string_view word, DollarUse dollars);
// The word back from its quoted form (only the escapes quoteForSystemd writes, and the C escapes
// \n \t \\ \" \'); nullopt when it is not one quoted word.
std::optional<std::string> unquoteFromSystemd(std::string_view quoted, DollarUse dollars);

// The names of a schedule's units in the user's unit folder.
std::string scheduleServiceName(std::string_view id);
std::string scheduleTimerName(std::string_view id);
// The id of a unit of ours by its file name ("tarntvradio-<id>.service"), or nullopt.
std::optional<std::string> scheduleIdOfUnit(std::string_view fileName);

// The two unit files of a schedule, or why it cannot be written.
struct ScheduleUnits {
    std::string service;
    std::string timer;
    std::string problem;
};
// playerPath: the player's full path; environment: what the started player needs to show itself.
ScheduleUnits writeScheduleUnits(const Schedule& schedule, std::string_view playerPath,
                                 const ScheduleEnvironment& environment);
// The schedule kept in a service file written by writeScheduleUnits, whose id is given by its file
// name; nullopt for a file that is not one of ours or holds a schedule that could not be kept.
std::optional<Schedule> readScheduleService(std::string_view text, std::string_view id);

// The line a user adds to their crontab (crontab -e) where no service manager runs the units: the
// time fields, the environment and the player's command line quoted for the shell cron runs, with
// '%' escaped as cron requires. A one-off schedule comes back on its date every year.
std::string crontabLine(const Schedule& schedule, std::string_view playerPath, const ScheduleEnvironment& environment);
