/*
 * Gathers what the recorder coupling needs from the system: a window link, a launcher and the
 * places to search.
 */
#include "player/ui/couplingcomponents.h"

#include "platform/qt/detachedlauncher.h"
#include "platform/qt/systemroutines.h"
#include "platform/x11/windowlink.h"

#include <QFileInfo>
#include <QGuiApplication>

TCouplingComponents systemcoupling()
{
    TCouplingComponents components;
    // Away from X11 the link is still set, to an object of the no-window kind, so it is not null.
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
        // A folder can carry the execute permission too, so the file test comes with it.
        return file.isFile() && file.isExecutable();
    };
    return components;
}
