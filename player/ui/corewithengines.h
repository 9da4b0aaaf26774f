#pragma once
#include "player/playback/engines.h"
#include "player/playback/httpdownload.h"
#include "player/playback/noremoteplayer.h"
#include "player/playback/playercore.h"
#include "player/playback/stationupdate.h"
#include "player/ui/playerparts.h"
#include "player/ui/windowdisplays.h"

#include <functional>
#include <memory>

class QWidget;

// The player's core with the engines it drives and the downloads it shares with the catalogue
// update, as the main window makes them from its parts. Each member refers to those before it, so
// they are made in this order and destroyed in the reverse one; the engines go before their
// surfaces. The window's displays listen to the core while both live. The engines are made with
// it, or by loadengines when the parts ask for them after the showing.
struct TCoreWithEngines {
    TCoreWithEngines(const TPlayerParts& parts, const TPlaybackSettings& settings, QWidget* mediasurface,
                     QWidget* realsurface, TWindowDisplays& displays, ITimer& watime, TStationTable& table,
                     const TStationList& list, std::function<void()> filllist);
    ~TCoreWithEngines();
    TCoreWithEngines(const TCoreWithEngines&) = delete;
    TCoreWithEngines& operator=(const TCoreWithEngines&) = delete;

    // Makes the engines that were left for later and hands them to the core; false when they
    // were already there.
    bool loadengines();

    // Stands in for a remote player that is not there (yet, or at all).
    TNoRemotePlayer noremote;
    std::unique_ptr<IMediaEngine> media;
    std::unique_ptr<IRealEngine> real;
    std::unique_ptr<IRemotePlayer> remote;
    THttpDownloads downloads;
    TPlayerCore core;
    TStationUpdate updater;

private:
    TWindowDisplays& Fdisplays;
    const TPlayerParts& Fparts;
    const TPlaybackSettings& Fsettings;
    QWidget* const Fmediasurface;
    QWidget* const Frealsurface;
};
