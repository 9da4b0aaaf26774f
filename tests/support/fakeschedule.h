#pragma once
// Fakes of the schedules' ports: a user manager whose calls wait until the test answers them, a
// calendar tool with one answer and a unit folder in memory.
#include "player/app/scheduleports.h"

#include <map>
#include <string>
#include <vector>

// The manager's calls are held until the test answers them, as the real one answers later.
class FakeUserManager final : public IUserManager {
public:
    void probe(std::function<void(bool)> done) override { done(answers); }
    void reload(Done done) override
    {
        calls.push_back("daemon-reload");
        pending.push_back(std::move(done));
    }
    void enable(const std::string& unit, Done done) override
    {
        calls.push_back("enable --now " + unit);
        pending.push_back(std::move(done));
    }
    void disable(const std::string& unit, Done done) override
    {
        calls.push_back("disable --now " + unit);
        pending.push_back(std::move(done));
    }
    void nextElapse(const std::string& timerUnit, std::function<void(std::optional<std::string>)> done) override
    {
        calls.push_back("next " + timerUnit);
        done("Mon 2026-12-21 07:30:00 CET");
    }
    // Answers every held call, and those they lead to, with ok.
    void answerAll(bool ok = true, const std::string& error = {})
    {
        while (!pending.empty()) {
            Done done = std::move(pending.front());
            pending.erase(pending.begin());
            done(ok, error);
        }
    }

    bool answers = true;
    std::vector<std::string> calls;
    std::vector<Done> pending;
};

class FakeCalendarCheck final : public ICalendarCheck {
public:
    void nextElapse(const std::string& expression, std::function<void(std::optional<std::string>)> done) override
    {
        expressions.push_back(expression);
        done("Fri 2026-12-25 07:30:00 CET");
    }
    std::vector<std::string> expressions;
};

class FakeUnitFolder final : public IUnitFolder {
public:
    std::vector<std::string> list() const override
    {
        std::vector<std::string> names;
        for (const auto& [name, text] : files)
            names.push_back(name);
        return names;
    }
    std::optional<std::string> read(const std::string& name) const override
    {
        const auto found = files.find(name);
        return found == files.end() ? std::nullopt : std::optional(found->second);
    }
    bool write(const std::string& name, const std::string& text) override
    {
        if (readOnly || name.ends_with(refusedEnding))
            return false;
        files[name] = text;
        return true;
    }
    bool remove(const std::string& name) override
    {
        files.erase(name);
        return true;
    }
    std::map<std::string, std::string> files;
    bool readOnly = false;
    // Files whose names end so cannot be written ("" for none).
    std::string refusedEnding = "\x01";
};
