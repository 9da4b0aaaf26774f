/*
 * Keeps each schedule as a pair of unit files and drives the user manager so that its timer runs.
 * The folder is the only store: listing reads the service files back every time, and no schedule
 * is cached here. Saving and removing with a manager are chains of calls, each step started from
 * the answer to the one before; until probe has heard that a manager answers, they work on the
 * files alone. Callbacks hold a weak reference to m_alive, so an answer that comes after the
 * keeper's end is dropped.
 */
#include "player/app/schedulekeeper.h"

#include <algorithm>

namespace {
// Shorter ids come first, so ids that are numbers sort by value: "9" goes before "10", which plain
// text order would reverse.
bool idBefore(const std::string& a, const std::string& b)
{
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

std::string managerProblem(const std::string& what, const std::string& error)
{
    return "The user service manager could not " + what + (error.empty() ? std::string(".") : ": " + error);
}
}  // namespace

ScheduleKeeper::ScheduleKeeper(ScheduleKeeperPorts ports) : m_ports(std::move(ports)) {}

void ScheduleKeeper::probe(std::function<void(bool answers)> done)
{
    std::weak_ptr<bool> alive = m_alive;
    m_ports.manager.probe([this, alive, done = std::move(done)](bool answers) {
        // Checked before any member is touched; once the keeper is gone, done is not called
        // either.
        if (alive.expired())
            return;
        m_managerAnswers = answers;
        if (done)
            done(answers);
    });
}

std::vector<Schedule> ScheduleKeeper::schedules() const
{
    std::vector<Schedule> found;
    for (const std::string& name : m_ports.folder.list()) {
        // Only .service names give an id, so the timer file is passed over and a pair is listed
        // once.
        const std::optional<std::string> id = scheduleIdOfUnit(name);
        if (!id)
            continue;
        const std::optional<std::string> text = m_ports.folder.read(name);
        if (!text)
            continue;
        if (std::optional<Schedule> schedule = readScheduleService(*text, *id))
            found.push_back(std::move(*schedule));
    }
    std::sort(found.begin(), found.end(), [](const Schedule& a, const Schedule& b) { return idBefore(a.id, b.id); });
    return found;
}

std::string ScheduleKeeper::newId() const
{
    // Ids are taken from file names alone, so a service file that cannot be read as a schedule
    // still holds its id and is not overwritten by a new one.
    std::vector<std::string> taken;
    for (const std::string& name : m_ports.folder.list()) {
        if (const std::optional<std::string> id = scheduleIdOfUnit(name))
            taken.push_back(*id);
    }
    return newScheduleId(taken);
}

void ScheduleKeeper::save(const Schedule& schedule, Done done)
{
    const ScheduleUnits units = writeScheduleUnits(schedule, m_ports.playerPath, m_ports.environment);
    if (!units.problem.empty()) {
        done(units.problem);
        return;
    }
    const std::string timer = scheduleTimerName(schedule.id);
    // Asked before the writes, since afterwards the timer file is there in either case. It decides
    // whether a failed write takes the service away again and whether the timer is stopped before
    // it is started.
    const bool existed = m_ports.folder.read(timer).has_value();
    const std::string service = scheduleServiceName(schedule.id);
    const bool serviceWritten = m_ports.folder.write(service, units.service);
    if (!serviceWritten || !m_ports.folder.write(timer, units.timer)) {
        // A new schedule's service without its timer would be listed but never run.
        if (serviceWritten && !existed)
            m_ports.folder.remove(service);
        done("The schedule's unit files could not be written.");
        return;
    }
    // Without a manager the written files are the whole job, and done is called before save
    // returns.
    if (!m_managerAnswers) {
        done({});
        return;
    }
    std::weak_ptr<bool> alive = m_alive;
    // Takes the form of a manager callback so that disable can call it, but ignores the result:
    // the timer is enabled even when the stop failed.
    auto start = [this, alive, timer, done](bool, const std::string&) {
        if (alive.expired())
            return;
        m_ports.manager.enable(timer, [alive, done](bool ok, const std::string& error) {
            if (!alive.expired())
                done(ok ? std::string() : managerProblem("start the schedule's timer", error));
        });
    };
    m_ports.manager.reload([this, alive, timer, existed, done, start](bool ok, const std::string& error) {
        if (alive.expired())
            return;
        if (!ok) {
            done(managerProblem("read the schedule's units", error));
            return;
        }
        // A timer that runs already takes its new calendar when started again.
        if (existed)
            m_ports.manager.disable(timer, start);
        else
            start(true, {});
    });
}

void ScheduleKeeper::remove(const std::string& id, Done done)
{
    if (!isScheduleId(id)) {
        done("No such schedule.");
        return;
    }
    const std::string timer = scheduleTimerName(id);
    // Both removals run before their results are joined, so a timer file that stays does not keep
    // the service file from being tried.
    auto removeFiles = [this, id]() {
        const bool timerGone = m_ports.folder.remove(scheduleTimerName(id));
        const bool serviceGone = m_ports.folder.remove(scheduleServiceName(id));
        return timerGone && serviceGone;
    };
    if (!m_managerAnswers) {
        done(removeFiles() ? std::string() : "The schedule's unit files could not be removed.");
        return;
    }
    std::weak_ptr<bool> alive = m_alive;
    m_ports.manager.disable(timer, [this, alive, removeFiles, done](bool ok, const std::string& error) {
        if (alive.expired())
            return;
        // A failed stop leaves both files in place, so the schedule stays listed and can be
        // removed again.
        if (!ok) {
            done(managerProblem("stop the schedule's timer", error));
            return;
        }
        if (!removeFiles()) {
            done("The schedule's unit files could not be removed.");
            return;
        }
        m_ports.manager.reload([alive, done](bool reloaded, const std::string& reloadError) {
            if (!alive.expired())
                done(reloaded ? std::string() : managerProblem("forget the schedule's units", reloadError));
        });
    });
}

void ScheduleKeeper::nextRun(const Schedule& schedule, std::function<void(std::optional<std::string>)> done)
{
    std::weak_ptr<bool> alive = m_alive;
    auto answer = [alive, done = std::move(done)](std::optional<std::string> next) {
        if (!alive.expired())
            done(std::move(next));
    };
    // The manager is asked about the installed timer; the calendar check gets an expression worked
    // out from the schedule itself and needs no unit.
    if (m_managerAnswers)
        m_ports.manager.nextElapse(scheduleTimerName(schedule.id), std::move(answer));
    else
        m_ports.calendar.nextElapse(calendarExpression(schedule), std::move(answer));
}

std::string ScheduleKeeper::crontabLineOf(const Schedule& schedule) const
{
    return crontabLine(schedule, m_ports.playerPath, m_ports.environment);
}
