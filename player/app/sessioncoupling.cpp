#include "player/app/sessioncoupling.h"

SessionCoupling::SessionCoupling(SessionCouplingPorts ports, const StationTable& stations, PlayerCore* core)
    : m_core(core)
{
    // The timers call back into what is made after them, which is there before they can run out.
    m_startupTimer = ports.makeTimer([this] { m_coupling->dockTimerElapsed(); });
    m_coupling =
        std::make_unique<RecorderCoupling>(ports.window, ports.link, ports.launcher, *m_startupTimer, ports.channel);
    m_recordingTimer = ports.makeTimer([this] { m_commandRun->timerRanOut(); });
    m_commandRun =
        std::make_unique<CommandRun>(CommandRunPorts{stations, std::move(ports.nameFolding), *m_coupling, ports.channel,
                                                     ports.player, ports.report, *m_recordingTimer});
    if (!m_core)
        return;
    // While the link is on or a scheduled recording runs, the recorder hears the station and each
    // title, for the recording's name and its chapters.
    m_relay = std::make_unique<RecorderRelay>(ports.channel, [this, &window = ports.window] {
        return window.linked() || m_commandRun->recording();
    });
    m_commandRun->onRecordingStarted([this] { m_relay->couplingStarted(); });
    m_core->addListener(*m_relay);
}

SessionCoupling::~SessionCoupling()
{
    if (m_relay)
        m_core->removeListener(*m_relay);
}
