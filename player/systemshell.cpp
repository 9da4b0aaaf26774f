#include "player/systemparts.h"

#include "platform/qt/coupling/detachedlauncher.h"
#include "platform/qt/systemroutines.h"
#include "platform/x11/windowlink/windowlink.h"

#include <QDesktopServices>
#include <QDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>

TShellComponents systemshell()
{
    TShellComponents components;
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        components.link = std::make_unique<TX11WindowLink>();
    else
        components.link = std::make_unique<TNoWindowLink>();
    components.launcher = std::make_unique<TDetachedLauncher>();
    components.search.programfolder = programfolder();
    components.search.installbinfolder = TARN_INSTALL_BINDIR;
    components.search.path = qEnvironmentVariable("PATH").toStdString();
    components.search.isfile = [](const std::string& path) { return fileexists(path); };
    components.search.isexecutable = [](const std::string& path) {
        const QFileInfo file(QString::fromStdString(path));
        return file.isFile() && file.isExecutable();
    };
    components.openurl = [](const QUrl& address) { QDesktopServices::openUrl(address); };
    components.execdialog = [](QDialog& dialog) { return dialog.exec(); };
    components.findprogram = [](const std::string& name) {
        return QStandardPaths::findExecutable(QString::fromStdString(name)).toStdString();
    };
    return components;
}
