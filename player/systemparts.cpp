#include "player/systemparts.h"

#include "platform/http/qthttpclient.h"
#include "platform/modules/enginemodules.h"
#include "platform/modules/moduleloader.h"
#include "platform/mprisservice/mprisservice.h"
#include "platform/qt/catalogue/catalogueqtfiles.h"
#include "platform/qt/qsettingsstore.h"
#include "platform/qt/systemfolders.h"

#include <memory>

namespace {
// The engine modules' names: the files mpv.so, gstreamer.so and mpris.so in the modules' folder.
const QString mediamodule = QStringLiteral("mpv");
const QString realmodule = QStringLiteral("gstreamer");
const QString remotemodule = QStringLiteral("mpris");
}

TPlayerParts systemparts(bool nullaudio)
{
    TPlayerParts parts;
    parts.settings =
        std::make_unique<TQSettingsStore>(QStringLiteral("TarnbySoftware"), QStringLiteral("ZavoravoDEvavEduzuDevava"));
    parts.files = std::make_unique<TQtCatalogueFiles>();
    parts.folders = std::make_unique<TSystemFolders>();
    parts.http = std::make_unique<TQtHttpClient>();
    // Each engine comes from its module, loaded when the engine is first made (after the window
    // shows); an engine whose module cannot be loaded is not installed.
    auto modules = std::make_shared<TModuleLoader>(
        modulefolders(QStringLiteral(TARN_MODULE_RELATIVE_DIR), QStringLiteral(TARN_MODULE_INSTALL_DIR)));
    parts.media = [modules, nullaudio](QWidget* surface) -> std::unique_ptr<IMediaEngine> {
        auto* module = modules->load<IMediaEngineModule>(mediamodule);
        return module ? module->createengine(surface, nullaudio) : nullptr;
    };
    parts.real = [modules, nullaudio](QWidget* surface) -> std::unique_ptr<IRealEngine> {
        auto* module = modules->load<IRealEngineModule>(realmodule);
        return module ? module->createengine(surface, nullaudio) : nullptr;
    };
    parts.remote = [modules](const TPlaybackSettings& settings) -> std::unique_ptr<IRemotePlayer> {
        auto* module = modules->load<IRemotePlayerModule>(remotemodule);
        return module ? module->createplayer(QString::fromStdString(settings.remoteplayer),
                                             QString::fromStdString(settings.remoteplayerbus))
                      : nullptr;
    };
    parts.desktopservice = [](IDesktopMedia& player) -> std::unique_ptr<QObject> {
        return std::make_unique<TMprisService>(player);
    };
    parts.enginesaftershow = true;
    parts.shell = systemshell();
    return parts;
}
