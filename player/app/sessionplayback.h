#pragma once
#include "common/clock.h"
#include "player/app/corevolume.h"
#include "player/app/sleeptimer.h"
#include "player/app/volumeramp.h"
#include "player/catalogue/stationlist.h"
#include "player/catalogue/stationtable.h"
#include "player/playback/httpdownload.h"
#include "player/playback/httpport.h"
#include "player/playback/noticedisplay.h"
#include "player/playback/nowplaying.h"
#include "player/playback/playbackengine.h"
#include "player/playback/playercore.h"
#include "player/playback/remotebox.h"
#include "player/playback/stationupdate.h"
#include "player/playback/statusdisplay.h"
#include "player/playback/timerport.h"
#include "player/playback/videopanel.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

// Makes the engine of one row of the engine table, by its name; null when it cannot be made.
using EngineMaker = std::function<std::unique_ptr<IPlaybackEngine>(std::string_view engine)>;

// What playback takes from outside: the HTTP client and the clock, the displays it shows in, the
// timers of the window's thread, and the engines.
struct SessionPlaybackPorts {
    IHttpRequests& http;
    const IClock& clock;
    IStatusDisplay& status;
    INoticeDisplay& notices;
    IRemoteBox& remoteBox;
    IVideoPanel& panel;
    // Told of every change of what plays while playback lives.
    INowPlayingListener& view;
    // The ticks of the remote player's time display.
    ITimer& remoteTime;
    // The waits before an embedded engine connects again.
    IDelayTimer& retryTimer;
    // The volume ramps' one-second ticks (handed to rampTick) and the sleep timer's wait.
    ITimer& rampTicks;
    IDelayTimer& sleepWait;
    EngineMaker makeEngine;
    // The engines are made by loadEngines, once asked for, not with playback.
    bool enginesLater = false;
    // Redraws the station list after the catalogue update changed it.
    std::function<void()> fillList;
};

// The session's playback: the core with the engines it drives, one for each row of the engine
// table that can be made, the downloads it shares with the catalogue update, and the wake-up's
// and the sleep timer's volume ramps over the core's volume. Each member refers to those before
// it, so they are made in this order and destroyed in the reverse one.
class SessionPlayback {
public:
    SessionPlayback(SessionPlaybackPorts ports, StationTable& stations, const StationList& list);
    ~SessionPlayback();
    SessionPlayback(const SessionPlayback&) = delete;
    SessionPlayback& operator=(const SessionPlayback&) = delete;

    PlayerCore& core() { return m_core; }
    const PlayerCore& core() const { return m_core; }
    // "Update Stations": the publisher's catalogue merged into the table.
    TStationUpdate& update() { return m_update; }
    // A wake-up begins: the volume rises from silence to the user's over the next rampSeconds.
    void startWakeUpRamp();
    // "Stop after": playback fades out and stops after the minutes (0: off).
    void stopAfter(int minutes);
    // The minutes last chosen, 0 when off.
    int sleepMinutes() const { return m_sleepTimer ? m_sleepTimer->minutes() : 0; }
    // A tick of the ramps' timer.
    void rampTick();

    // Makes the engines that were left for later and hands them to the core; false when they
    // were there already.
    bool loadEngines();
    // The end: the core stops everything (a download still running plays into nothing), then
    // the engines go.
    void shutdown();

private:
    using EngineOwners = std::map<std::string, std::unique_ptr<IPlaybackEngine>, std::less<>>;
    static EngineOwners makeEngines(const EngineMaker& makeEngine);
    static EngineSet setOf(const EngineOwners& engines);

    SessionPlaybackPorts m_ports;
    EngineOwners m_engines;
    HttpDownloads m_downloads;
    PlayerCore m_core;
    TStationUpdate m_update;
    // Made when first used, so that the ramps' volume hears of the core's changes after every
    // listener that was there before.
    void makeRamps();
    std::unique_ptr<CoreVolume> m_volume;
    std::unique_ptr<VolumeRamp> m_ramp;
    std::unique_ptr<SleepTimer> m_sleepTimer;
};
