#pragma once
#include "common/clock.h"
#include "common/folders.h"
#include "common/settingsstore.h"
#include "player/catalogue/cataloguefiles.h"
#include "player/catalogue/streamnameport.h"
#include "player/directory/directorysearch.h"
#include "player/playback/desktopmedia.h"
#include "player/playback/playbackengine.h"
#include "player/playback/httpport.h"
#include "player/shell/playbacksettings.h"
#include "player/ui/shellparts.h"

#include <functional>
#include <memory>
#include <string_view>

class QObject;
class QWidget;

// Everything the main window takes from outside, so tests can put fakes in its place. Engines are
// made by name, one for each row of the engine table; one that draws video draws into the surface
// it is given (its own child of the video panel; null for the others). An engine that cannot be
// made is null, and missing for the run.
struct PlayerParts {
    std::unique_ptr<ISettingsStore> settings;
    std::unique_ptr<ICatalogueFiles> files;
    std::unique_ptr<IFolders> folders;
    std::unique_ptr<IHttpRequests> http;
    // The time the core's waits are counted in.
    std::unique_ptr<IClock> clock;
    // The station directory's search, made when "Find Stations…" is first used; fixedServer is
    // the one server of the settings, empty for those the DNS names.
    std::function<std::unique_ptr<DirectorySearch>(const std::string& fixedServer)> directory;
    // Fetches stations' logos; without it no logo shows.
    std::unique_ptr<IHttpRequests> logoHttp;
    // Asks imported untitled streams for their names; without it they are named from their address.
    std::unique_ptr<IStreamNameLookup> streamNames;
    std::function<std::unique_ptr<IPlaybackEngine>(std::string_view engine, QWidget* surface,
                                                   const PlaybackSettings& settings)>
        engine;
    // The desktop's media service over the player (MPRIS on the session bus); none when empty.
    std::function<std::unique_ptr<QObject>(IDesktopMedia& player)> desktopservice;
    // The engines are made once the window has been drawn for the first time, so that loading
    // them (the system's come as modules) never holds up the first paint; otherwise with the
    // window, before it shows.
    bool enginesaftershow = false;
    // The other programs' windows, program starts and the desktop's handlers.
    ShellParts shell;
};
