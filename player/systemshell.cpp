/*
 * Connects the shell's ports to the desktop: window link, program starts, notices, dialogs, the
 * recorder search and the schedule system. Values such as PATH and the program folder are read
 * once, when the shell is built, while the lambdas do their work at each call. findRecorder uses
 * the search part filled in here.
 */
#include "player/systemparts.h"

#include "platform/notify/desktopnotifier.h"
#include "platform/qt/coupling/detachedlauncher.h"
#include "platform/qt/coupling/recorderchannel.h"
#include "platform/qt/coupling/startuptimer.h"
#include "platform/qt/namefolding.h"
#include "platform/qt/systemroutines.h"
#include "platform/systemd/systemdusermanager.h"
#include "platform/systemd/unitfolder.h"
#include "platform/x11/windowlink/windowlink.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>

ShellParts systemshell()
{
    ShellParts shell;
    // Both branches set a link, so users of the shell have an object to call on other platforms
    // too.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        shell.link = std::make_unique<X11WindowLink>();
    else
        shell.link = std::make_unique<NoWindowLink>();
    shell.launcher = std::make_unique<DetachedLauncher>();
    shell.recorderChannel = std::make_unique<RecorderChannel>();
    shell.nameFolding = foldNameForMatching;
    // The lambda owns the notifier, which therefore lives as long as the stored function.
    shell.notify = [notifier = DesktopNotifier(QStringLiteral("tarntvradio"),
                                               QStringLiteral("tarntvradio"))](const std::string& summary,
                                                                               const std::string& body) {
        notifier.notify(QString::fromStdString(summary), QString::fromStdString(body));
    };
    shell.search.programFolder = programFolder();
    shell.search.installBinFolder = TARN_INSTALL_BINDIR;
    shell.search.path = qEnvironmentVariable("PATH").toStdString();
    shell.search.isFile = [](const std::string& path) { return fileExists(path); };
    shell.search.isExecutable = [](const std::string& path) {
        const QFileInfo file(QString::fromStdString(path));
        // Folders usually carry the execute permission as well, so the file test is needed to keep
        // a folder with the recorder's name from matching.
        return file.isFile() && file.isExecutable();
    };
    shell.openurl = [](const QUrl& address) { QDesktopServices::openUrl(address); };
    // Blocks in the dialog's own event loop until it closes, then passes on its result code.
    shell.execdialog = [](QDialog& dialog) { return dialog.exec(); };
    shell.startupTimer = makeStartupTimer;
    shell.findprogram = [](const std::string& name) {
        return QStandardPaths::findExecutable(QString::fromStdString(name)).toStdString();
    };
    // Made on request, so the unit folder, the program path and the environment are those at the
    // time of the call.
    shell.scheduleSystem = [] {
        auto system = std::make_unique<ScheduleSystem>();
        system->manager = std::make_unique<SystemdUserManager>();
        system->folder = std::make_unique<UnitFolder>(UnitFolder::userUnitFolder());
        system->calendar = std::make_unique<SystemdCalendarCheck>();
        system->playerPath = QCoreApplication::applicationFilePath().toStdString();
        for (const char* name : scheduleEnvironmentNames) {
            // A variable that is set but empty is passed on as empty; one that is not set is left
            // out, which keeps the two cases apart.
            if (qEnvironmentVariableIsSet(name))
                system->environment.emplace_back(name, qEnvironmentVariable(name).toStdString());
        }
        return system;
    };
    return shell;
}
