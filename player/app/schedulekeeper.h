#pragma once
#include "player/app/schedule.h"
#include "player/app/scheduleports.h"
#include "player/app/scheduleunits.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct ScheduleKeeperPorts {
    IUserManager& manager;
    IUnitFolder& folder;
    ICalendarCheck& calendar;
    // The player's full path, what the units start.
    std::string playerPath;
    ScheduleEnvironment environment;
};

// Keeps the player's schedules as user timers: each is a timer and a service in the user's unit
// folder, read back from there, and started or stopped through the user manager. Calls to the
// manager are asynchronous; the keeper's answers come through the done given.
class ScheduleKeeper {
public:
    // Empty problem: done; otherwise why not, in words for the user.
    using Done = std::function<void(const std::string& problem)>;

    explicit ScheduleKeeper(ScheduleKeeperPorts ports);

    // Asks whether a user manager answers; until the answer, none is taken to.
    void probe(std::function<void(bool answers)> done);
    bool managerAnswers() const { return m_managerAnswers; }

    // The schedules in the unit folder, by id; files that are not ours are left out.
    std::vector<Schedule> schedules() const;
    // An id no schedule in the folder has.
    std::string newId() const;

    // Writes the schedule's units (replacing those of the same id) and, where a manager answers,
    // has it read them and starts the timer.
    void save(const Schedule& schedule, Done done);
    // Stops the timer where a manager answers and removes both units.
    void remove(const std::string& id, Done done);
    // When the schedule runs next, in words; nullopt when never or unknown.
    void nextRun(const Schedule& schedule, std::function<void(std::optional<std::string>)> done);

    // The crontab line for the schedule, where no manager runs the units.
    std::string crontabLineOf(const Schedule& schedule) const;

private:
    ScheduleKeeperPorts m_ports;
    bool m_managerAnswers = false;
    // Calls that come back after the keeper is gone do nothing.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
