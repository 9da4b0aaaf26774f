/*
 * Builds the core around a set of engines and passes the session's calls on to it. The engines are
 * made in the constructor or by a later loadEngines; m_engines owns them and the core gets plain
 * pointers. The volume ramps are made on first use and move on with rampTick.
 */
#include "player/app/sessionplayback.h"

#include "player/playback/enginetable.h"

SessionPlayback::SessionPlayback(SessionPlaybackPorts ports, StationTable& stations, const StationList& list)
    : m_ports(std::move(ports)), m_engines(m_ports.enginesLater ? EngineOwners{} : makeEngines(m_ports.makeEngine)),
      m_downloads(m_ports.http, m_ports.status),
      m_core({m_ports.notices, m_ports.remoteBox, m_ports.panel, m_ports.remoteTime, m_downloads, m_ports.retryTimer,
              m_ports.clock},
             setOf(m_engines), stations, list),
      m_update(m_downloads, m_ports.status, m_ports.notices, stations, m_ports.fillList)
{
    m_core.addListener(m_ports.view);
    // The set handed to the core above is empty in this case, so the core is told to wait for
    // loadEngines.
    if (m_ports.enginesLater)
        m_core.awaitEngines();
}

SessionPlayback::~SessionPlayback()
{
    m_core.removeListener(m_ports.view);
}

bool SessionPlayback::loadEngines()
{
    if (m_core.enginesReady())
        return false;
    m_engines = makeEngines(m_ports.makeEngine);
    m_core.enginesArrived(setOf(m_engines));
    return true;
}

void SessionPlayback::makeRamps()
{
    if (m_volume)
        return;
    m_volume = std::make_unique<CoreVolume>(m_core);
    m_ramp = std::make_unique<VolumeRamp>(m_ports.rampTicks, *m_volume);
    m_sleepTimer = std::make_unique<SleepTimer>(m_ports.sleepWait, *m_ramp, *m_volume);
}

void SessionPlayback::startWakeUpRamp()
{
    makeRamps();
    // A sleep timer's fade would fight the rise.
    m_sleepTimer->stopAfter(0);
    // Ending a fade has put the user's volume back by now, so the target read here is that volume
    // and not a half-faded one.
    m_ramp->start(0, m_volume->volumePercent());
}

void SessionPlayback::stopAfter(int minutes)
{
    makeRamps();
    m_sleepTimer->stopAfter(minutes);
}

void SessionPlayback::rampTick()
{
    if (m_ramp)
        m_ramp->tick();
}

void SessionPlayback::shutdown()
{
    // The core stops before the engines are destroyed, because it holds plain pointers to them.
    m_core.shutdown();
    m_engines.clear();
}

SessionPlayback::EngineOwners SessionPlayback::makeEngines(const EngineMaker& makeEngine)
{
    EngineOwners engines;
    for (const EngineRow& row : engineTable()) {
        std::unique_ptr<IPlaybackEngine> engine = makeEngine ? makeEngine(row.name) : nullptr;
        // A row whose engine cannot be made is left out, so the set holds no null pointers.
        if (engine)
            engines.emplace(row.name, std::move(engine));
    }
    return engines;
}

EngineSet SessionPlayback::setOf(const EngineOwners& engines)
{
    EngineSet set;
    for (const auto& [name, engine] : engines)
        set.emplace(name, engine.get());
    return set;
}
