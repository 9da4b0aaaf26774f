/*
 * Keeps the player's state from start to end and builds its parts on demand. loadCatalogue makes
 * the keeper, so it has to run before any save. Playback is built over the session's own stations
 * and list, and the coupling is given the core of a playback that already exists, or null. The
 * order of the two start calls therefore decides whether the coupling has a core.
 */
#include "player/app/playersession.h"

#include "player/catalogue/cataloguetexts.h"
#include "player/shell/cataloguepath.h"

PlayerSession::PlayerSession(PlayerSessionPorts ports, PlayerPlaces places)
    : m_ports(ports), m_places(std::move(places))
{}

const PlayerSettings& PlayerSession::readSettings(const PlayerSettings& defaults)
{
    m_settings = defaults;
    readPlayerSettings(m_ports.settings, m_settings,
                       [this](const std::string& path) { return m_ports.folders.folderExists(path); });
    return m_settings;
}

void PlayerSession::writeSettings(const PlayerSettings& settings)
{
    m_settings = settings;
    writePlayerSettings(m_ports.settings, m_settings);
}

const PlaybackSettings& PlayerSession::readPlaybackSettings()
{
    // The leading :: picks the free function; without it the name would find this method, which
    // takes no arguments.
    m_playbackSettings = ::readPlaybackSettings(m_ports.settings);
    return m_playbackSettings;
}

SessionPlayback& PlayerSession::startPlayback(SessionPlaybackPorts ports)
{
    m_playback = std::make_unique<SessionPlayback>(std::move(ports), m_stations, m_list);
    return *m_playback;
}

void PlayerSession::shutdownPlayback()
{
    if (m_playback)
        m_playback->shutdown();
}

SessionCoupling& PlayerSession::startCoupling(SessionCouplingPorts ports)
{
    m_coupling =
        std::make_unique<SessionCoupling>(std::move(ports), m_stations, m_playback ? &m_playback->core() : nullptr);
    return *m_coupling;
}

void PlayerSession::loadCatalogue(const std::string& today)
{
    m_cataloguePath =
        chooseCataloguePath(m_places.programFolder, m_places.portable, m_places.userDataFolder, m_ports.folders);
    m_keeper = std::make_unique<CatalogueKeeper>(m_ports.files, m_cataloguePath, m_places.programFolder,
                                                 m_places.userDataFolder);
    m_stations.clear();
    m_keeper->load(m_stations, today);
}

std::optional<std::string> PlayerSession::saveCatalogueUnattended()
{
    // Settled whatever the outcome: this is the last attempt, with no one to ask.
    m_catalogueSettled = true;
    const WriteOutcome outcome = m_keeper->save(m_stations);
    if (outcome)
        return std::nullopt;
    // A recovery file is written only when the failed save would lose something; otherwise the log
    // line alone is enough.
    if (!m_keeper->wouldLose(m_stations))
        return harmlessSaveFailureText(m_cataloguePath, outcome.reason);
    const RecoveryOutcome kept = m_keeper->saveRecovery(m_stations);
    return unattendedSaveText(m_cataloguePath, outcome.reason, kept.path, kept.reason);
}
