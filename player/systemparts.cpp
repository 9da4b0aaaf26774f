/*
 * Builds the set of parts the running program works with, so the code that takes them depends on
 * interfaces and factories and not on the platform classes named here. Most parts are made at
 * once; directory searches, engines and the desktop service are factories that make a new object
 * when called. The shell parts come from systemshell.
 */
#include "player/systemparts.h"

#include "platform/dns/qtdnsresolver.h"
#include "platform/http/qthttprequests.h"
#include "platform/http/qtstreamnamelookup.h"
#include "platform/qt/systemclock.h"
#include "platform/modules/enginemodules.h"
#include "platform/modules/moduleloader.h"
#include "platform/mprisservice/mprisservice.h"
#include "platform/qt/catalogue/catalogueqtfiles.h"
#include "platform/qt/qsettingsstore.h"
#include "platform/qt/systemfolders.h"

#include <memory>

PlayerParts systemparts(bool nullaudio)
{
    PlayerParts parts;
    parts.settings =
        std::make_unique<QtSettingsStore>(QStringLiteral("TarnbySoftware"), QStringLiteral("ZavoravoDEvavEduzuDevava"));
    parts.files = std::make_unique<QtCatalogueFiles>();
    parts.folders = std::make_unique<SystemFolders>();
    parts.http = std::make_unique<QtHttpRequests>();
    parts.clock = std::make_unique<SystemClock>();
    parts.directory = [](const std::string& fixedServer) {
        // Each search owns its own HTTP client, made with the directory limits, and its own
        // resolver, so it shares neither with the parts above.
        return std::make_unique<DirectorySearch>(std::make_unique<QtHttpRequests>(directoryHttpLimits),
                                                 std::make_unique<QtDnsResolver>(), fixedServer);
    };
    parts.logoHttp = std::make_unique<QtHttpRequests>();
    parts.streamNames = std::make_unique<QtStreamNameLookup>();
    // Each engine comes from its module, the file its row of the engine table names, loaded when the
    // engine is first made (after the window shows); an engine whose module cannot be loaded is not
    // installed.
    auto modules = std::make_shared<ModuleLoader>(
        moduleFolders(QStringLiteral(TARN_MODULE_RELATIVE_DIR), QStringLiteral(TARN_MODULE_INSTALL_DIR)));
    // The captured shared pointer keeps the one loader alive as long as the factory or a copy of
    // it exists. The null sound choice is fixed here, while the remote player settings are read at
    // each call.
    parts.engine = [modules, nullaudio](std::string_view engine, QWidget* surface,
                                        const PlaybackSettings& settings) -> std::unique_ptr<IPlaybackEngine> {
        IEngineModule* module = modules->loadEngine(engine);
        return module ? module->createEngine({surface, nullaudio, settings.remotePlayer, settings.remotePlayerBus})
                      : nullptr;
    };
    parts.desktopservice = [](IDesktopMedia& player) -> std::unique_ptr<QObject> {
        return std::make_unique<TMprisService>(player);
    };
    // With this set, TCoreWithEngines starts without engines and makes them in loadEngines.
    parts.enginesaftershow = true;
    parts.shell = systemshell();
    return parts;
}
