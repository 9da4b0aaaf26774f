#pragma once
#include "player/app/scheduleports.h"

#include <QObject>

// The user manager through systemctl --user. Every call starts systemctl and returns at once.
class SystemdUserManager final : public QObject, public IUserManager {
public:
    explicit SystemdUserManager(QObject* parent = nullptr);

    void probe(std::function<void(bool answers)> done) override;
    void reload(Done done) override;
    void enable(const std::string& unit, Done done) override;
    void disable(const std::string& unit, Done done) override;
    void nextElapse(const std::string& timerUnit, std::function<void(std::optional<std::string>)> done) override;

private:
    void runSystemctl(const QStringList& arguments, Done done);
};

// The calendar tool, systemd-analyze calendar.
class SystemdCalendarCheck final : public QObject, public ICalendarCheck {
public:
    explicit SystemdCalendarCheck(QObject* parent = nullptr);

    void nextElapse(const std::string& expression, std::function<void(std::optional<std::string>)> done) override;
};
