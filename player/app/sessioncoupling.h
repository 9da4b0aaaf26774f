#pragma once
#include "player/app/commandrun.h"
#include "player/app/commandrunports.h"
#include "player/app/recorderrelay.h"
#include "player/catalogue/stationlookup.h"
#include "player/catalogue/stationtable.h"
#include "player/playback/playercore.h"
#include "player/shell/coupling.h"
#include "player/shell/couplingports.h"

#include <functional>
#include <memory>

// Makes a start-up timer that calls onTick when it runs out.
using StartupTimerMaker = std::function<std::unique_ptr<IStartupTimer>(std::function<void()> onTick)>;

// What the coupling with the recorder and the command-line runs take from outside: the player's
// window as they see it, the desktop's windows, program starts, the recorder's socket, the
// matching of typed names, and timers.
struct SessionCouplingPorts {
    IPlayerWindow& window;
    IStationPlayer& player;
    IRunReport& report;
    IWindowLink& link;
    IProgramLauncher& launcher;
    IRecorderChannel& channel;
    NameFolding nameFolding;
    StartupTimerMaker makeTimer;
};

// The session's side of the recorder: the coupling (start, dock, end) with its start-up timer,
// and the command run with the timer that tells when a recording is over.
class SessionCoupling {
public:
    // core: what plays, told to the recorder while coupled; none without playback.
    SessionCoupling(SessionCouplingPorts ports, const StationTable& stations, PlayerCore* core);
    ~SessionCoupling();
    SessionCoupling(const SessionCoupling&) = delete;
    SessionCoupling& operator=(const SessionCoupling&) = delete;

    RecorderCoupling& recorder() { return *m_coupling; }
    CommandRun& commandRun() { return *m_commandRun; }

private:
    std::unique_ptr<IStartupTimer> m_startupTimer;
    std::unique_ptr<RecorderCoupling> m_coupling;
    std::unique_ptr<IStartupTimer> m_recordingTimer;
    std::unique_ptr<CommandRun> m_commandRun;
    PlayerCore* m_core;
    std::unique_ptr<RecorderRelay> m_relay;
};
