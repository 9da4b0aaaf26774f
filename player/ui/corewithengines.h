#pragma once
#include "player/playback/httpdownload.h"
#include "player/playback/playbackengine.h"
#include "player/playback/playercore.h"
#include "player/playback/stationupdate.h"
#include "player/ui/delaytimer.h"
#include "player/ui/playerparts.h"
#include "player/ui/windowdisplays.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

class QWidget;

// The surfaces of the engines that draw video, by engine name: each its own child of the video
// panel.
using EngineSurfaces = std::map<std::string, QWidget*, std::less<>>;

// The player's core with the engines it drives and the downloads it shares with the catalogue
// update, as the main window makes them from its parts. Each member refers to those before it, so
// they are made in this order and destroyed in the reverse one; the engines go before their
// surfaces. The window's displays listen to the core while both live. The engines, one for each
// row of the engine table that its part can make, are made with it, or by loadEngines when the
// parts ask for them after the showing.
struct TCoreWithEngines {
    TCoreWithEngines(const TPlayerParts& parts, const TPlaybackSettings& settings, EngineSurfaces surfaces,
                     TWindowDisplays& displays, ITimer& remoteTime, StationTable& table, const StationList& list,
                     std::function<void()> fillList);
    ~TCoreWithEngines();
    TCoreWithEngines(const TCoreWithEngines&) = delete;
    TCoreWithEngines& operator=(const TCoreWithEngines&) = delete;

    // Makes the engines that were left for later and hands them to the core; false when they
    // were already there.
    bool loadEngines();
    // After the core's shut-down: the engines go, before their surfaces.
    void releaseEngines() { engines.clear(); }

    using EngineOwners = std::map<std::string, std::unique_ptr<IPlaybackEngine>, std::less<>>;
    EngineOwners engines;
    THttpDownloads downloads;
    TQtDelayTimer retryTimer;
    PlayerCore core;
    TStationUpdate updater;

private:
    TWindowDisplays& m_displays;
    const TPlayerParts& m_parts;
    const TPlaybackSettings& m_settings;
    const EngineSurfaces m_surfaces;
};
