#pragma once
#include "player/playback/engines.h"
#include "player/playback/httpdownload.h"
#include "player/playback/noremoteplayer.h"
#include "player/playback/playbackcontroller.h"
#include "player/playback/stationupdate.h"
#include "player/ui/playerparts.h"

#include <functional>
#include <memory>

class QWidget;

// What the main window plays and downloads with. Each part refers to those before it, so they are
// made in this order and destroyed in the reverse one; the engines go before their surfaces.
// The engines are made with it, or by loadengines when the parts ask for them after the show.
struct TFormPlayback {
    TFormPlayback(const TPlayerParts& parts, const TPlaybackSettings& settings, QWidget* mediasurface,
                  QWidget* realsurface, IPlaybackView& view, ITimer& watime, TStationTable& table,
                  const TStationList& list, std::function<void()> filllist);

    // Makes the engines that were left for later and hands them to playback; false when they
    // were already there.
    bool loadengines();

    const TPlayerParts& Fparts;
    const TPlaybackSettings& Fsettings;
    QWidget* const Fmediasurface;
    QWidget* const Frealsurface;
    // Stands in for a remote player that is not there (yet, or at all).
    TNoRemotePlayer noremote;
    std::unique_ptr<IMediaEngine> media;
    std::unique_ptr<IRealEngine> real;
    std::unique_ptr<IRemotePlayer> remote;
    THttpDownloads downloads;
    TPlaybackController playback;
    TStationUpdate updater;
};
