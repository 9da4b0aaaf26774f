/*
 * Talks to the user's systemd by running its command-line tools through runProcess and turning
 * exit codes and output into callbacks. Calls that change something share runSystemctl, which
 * drops the output and keeps the error text; the queries run their tool directly because they need
 * the output or just the success. Each run belongs to the object that started it, so destroying
 * that object drops the callbacks still due.
 */
#include "platform/systemd/systemdusermanager.h"

#include "platform/systemd/processrun.h"

namespace {
const QString systemctl = QStringLiteral("systemctl");

// An elapse the tools give as none.
std::optional<std::string> elapseOf(const QString& text)
{
    const QString value = text.trimmed();
    if (value.isEmpty() || value == QLatin1String("n/a") || value == QLatin1String("never") ||
        value == QLatin1String("0"))
        return std::nullopt;
    return value.toStdString();
}
}  // namespace

SystemdUserManager::SystemdUserManager(QObject* parent) : QObject(parent) {}

void SystemdUserManager::runSystemctl(const QStringList& arguments, Done done)
{
    runProcess(this, systemctl, QStringList{QStringLiteral("--user")} + arguments,
               [done = std::move(done)](bool ok, const QString&, const QString& error) {
                   done(ok, error.toStdString());
               });
}

void SystemdUserManager::probe(std::function<void(bool answers)> done)
{
    // Version is a property of the manager itself, so systemctl has to reach the manager to show
    // it.
    runProcess(this, systemctl,
               {QStringLiteral("--user"), QStringLiteral("show"), QStringLiteral("--property=Version")},
               [done = std::move(done)](bool ok, const QString&, const QString&) { done(ok); });
}

void SystemdUserManager::reload(Done done)
{
    runSystemctl({QStringLiteral("daemon-reload")}, std::move(done));
}

void SystemdUserManager::enable(const std::string& unit, Done done)
{
    // "--now" also starts the unit, and "--" ends the options, so a name that begins with a dash
    // is not read as one.
    runSystemctl({QStringLiteral("enable"), QStringLiteral("--now"), QStringLiteral("--"),
                  QString::fromStdString(unit)},
                 std::move(done));
}

void SystemdUserManager::disable(const std::string& unit, Done done)
{
    // "--now" also stops the unit if it is running; disabling alone only affects later starts.
    runSystemctl({QStringLiteral("disable"), QStringLiteral("--now"), QStringLiteral("--"),
                  QString::fromStdString(unit)},
                 std::move(done));
}

void SystemdUserManager::nextElapse(const std::string& timerUnit, std::function<void(std::optional<std::string>)> done)
{
    runProcess(this, systemctl,
               {QStringLiteral("--user"), QStringLiteral("show"), QStringLiteral("--property=NextElapseUSecRealtime"),
                QStringLiteral("--value"), QStringLiteral("--"), QString::fromStdString(timerUnit)},
               [done = std::move(done)](bool ok, const QString& out, const QString&) {
                   // A failed run and a timer with no next elapse both arrive as nullopt, so the
                   // caller cannot tell them apart.
                   done(ok ? elapseOf(out) : std::nullopt);
               });
}

SystemdCalendarCheck::SystemdCalendarCheck(QObject* parent) : QObject(parent) {}

void SystemdCalendarCheck::nextElapse(const std::string& expression,
                                      std::function<void(std::optional<std::string>)> done)
{
    runProcess(this, QStringLiteral("systemd-analyze"),
               {QStringLiteral("calendar"), QStringLiteral("--"), QString::fromStdString(expression)},
               [done = std::move(done)](bool ok, const QString& out, const QString&) {
                   if (!ok) {
                       done(std::nullopt);
                       return;
                   }
                   const QString key = QStringLiteral("Next elapse:");
                   for (const QString& line : out.split(QLatin1Char('\n'))) {
                       const QString trimmed = line.trimmed();
                       if (trimmed.startsWith(key)) {
                           // For "  Next elapse: never" the trimmed line loses the 12 characters
                           // of the key, leaving " never", which elapseOf trims and turns into
                           // nullopt.
                           done(elapseOf(trimmed.mid(key.size())));
                           return;
                       }
                   }
                   // Reached when no line carries the key, so done is called on this path too.
                   done(std::nullopt);
               });
}
