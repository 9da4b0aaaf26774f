#pragma once
#include "player/app/scheduleunits.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The user's service manager (systemctl --user). Every call returns at once; its done is called
// later on the main thread with whether the manager did it and, when not, what it said.
class IUserManager {
public:
    using Done = std::function<void(bool ok, const std::string& error)>;
    virtual ~IUserManager() = default;
    // Whether a user manager answers at all.
    virtual void probe(std::function<void(bool answers)> done) = 0;
    // daemon-reload: the manager reads the unit folder again.
    virtual void reload(Done done) = 0;
    // enable --now / disable --now of a unit by its file name.
    virtual void enable(const std::string& unit, Done done) = 0;
    virtual void disable(const std::string& unit, Done done) = 0;
    // The timer's next elapse as the manager knows it, in words ("Thu 2026-12-24 07:30:00 CET"), or
    // nullopt when it has none.
    virtual void nextElapse(const std::string& timerUnit, std::function<void(std::optional<std::string>)> done) = 0;
};

// Where no manager answers: the next time a calendar expression elapses ("Next elapse:" of
// systemd-analyze calendar), or nullopt when it never does or cannot be told.
class ICalendarCheck {
public:
    virtual ~ICalendarCheck() = default;
    virtual void nextElapse(const std::string& expression, std::function<void(std::optional<std::string>)> done) = 0;
};

// The user's unit folder (~/.config/systemd/user). Files are named without a path.
class IUnitFolder {
public:
    virtual ~IUnitFolder() = default;
    virtual std::vector<std::string> list() const = 0;
    virtual std::optional<std::string> read(const std::string& name) const = 0;
    // Replaces the file whole or leaves it as it was.
    virtual bool write(const std::string& name, const std::string& text) = 0;
    // True when the file is gone afterwards.
    virtual bool remove(const std::string& name) = 0;
};

// What the schedules are kept with on this system, and what their units start.
struct ScheduleSystem {
    std::unique_ptr<IUserManager> manager;
    std::unique_ptr<IUnitFolder> folder;
    std::unique_ptr<ICalendarCheck> calendar;
    // The player's full path.
    std::string playerPath;
    ScheduleEnvironment environment;
};
