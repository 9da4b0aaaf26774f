#include "player/app/sessioncoupling.h"

SessionCoupling::SessionCoupling(SessionCouplingPorts ports, const StationTable& stations)
{
    // The timers call back into what is made after them, which is there before they can run out.
    m_startupTimer = ports.makeTimer([this] { m_coupling->startuptimerTimer(); });
    m_coupling =
        std::make_unique<TRecorderCoupling>(ports.window, ports.link, ports.launcher, *m_startupTimer, ports.channel);
    m_recordingTimer = ports.makeTimer([this] { m_commandRun->timerRanOut(); });
    m_commandRun =
        std::make_unique<CommandRun>(CommandRunPorts{stations, std::move(ports.nameFolding), *m_coupling, ports.channel,
                                                     ports.player, ports.report, *m_recordingTimer});
}
