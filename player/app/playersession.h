#pragma once
#include "common/folders.h"
#include "common/settingsstore.h"
#include "player/app/sessioncoupling.h"
#include "player/app/sessionplayback.h"
#include "player/catalogue/cataloguefiles.h"
#include "player/catalogue/cataloguekeeper.h"
#include "player/catalogue/stationlist.h"
#include "player/catalogue/stationtable.h"
#include "player/shell/playbacksettings.h"
#include "player/shell/playersettings.h"

#include <memory>
#include <optional>
#include <string>

// Where this run of the player finds itself, as the composition root learns it from the system.
struct PlayerPlaces {
    std::string programFolder;
    // The program runs from a removable drive: its stations stay beside it.
    bool portable = false;
    // The per-user data folder; empty when there is none.
    std::string userDataFolder;
};

// What the session takes from outside.
struct PlayerSessionPorts {
    ISettingsStore& settings;
    ICatalogueFiles& files;
    IFolders& folders;
};

// The player apart from its window: the stations with their identities, the catalogue they are
// kept in, the settings, playback (the core with its engines and downloads) and the coupling with
// the recorder with the command-line runs. The settings are read once, at the start, and written
// once, at the end; the window shows them and hands back what the user changed. Asking the user is
// the window's part: the session says what happened and what would be lost. Playback and the
// coupling start once the window has made the displays they show in, and end before it goes.
class PlayerSession {
public:
    PlayerSession(PlayerSessionPorts ports, PlayerPlaces places);

    const PlayerPlaces& places() const { return m_places; }

    // The stored settings over the given defaults (those the window's controls start with).
    const PlayerSettings& readSettings(const PlayerSettings& defaults);
    const PlayerSettings& settings() const { return m_settings; }
    void writeSettings(const PlayerSettings& settings);

    // Chooses where the catalogue lives for this run and loads it; today names a backup copy.
    void loadCatalogue(const std::string& today);
    const std::string& cataloguePath() const { return m_cataloguePath; }
    StationTable& stations() { return m_stations; }
    const StationTable& stations() const { return m_stations; }
    StationList& list() { return m_list; }
    const StationList& list() const { return m_list; }
    // Load, save and recovery of the catalogue; there once loadCatalogue has run.
    CatalogueKeeper& keeper() { return *m_keeper; }

    // The settings that name outside components (never written), read from the store.
    const PlaybackSettings& readPlaybackSettings();
    const PlaybackSettings& playbackSettings() const { return m_playbackSettings; }

    // Playback over the stations and the list; there from startPlayback to endPlayback.
    SessionPlayback& startPlayback(SessionPlaybackPorts ports);
    bool playing() const { return m_playback != nullptr; }
    SessionPlayback& playback() { return *m_playback; }
    PlayerCore& core() { return m_playback->core(); }
    // Stops everything and lets the engines go; the core itself goes with endPlayback.
    void shutdownPlayback();
    void endPlayback() { m_playback.reset(); }

    // The recorder coupling and the command runs; there from startCoupling to endCoupling.
    SessionCoupling& startCoupling(SessionCouplingPorts ports);
    bool coupled() const { return m_coupling != nullptr; }
    RecorderCoupling& recorder() { return m_coupling->recorder(); }
    CommandRun& commandRun() { return m_coupling->commandRun(); }
    void endCoupling() { m_coupling.reset(); }

    // The stations are on disk, or the user chose to let them go: the end saves nothing more.
    bool catalogueSettled() const { return m_catalogueSettled; }
    void settleCatalogue() { m_catalogueSettled = true; }
    // The save at the end with no one to ask: what failed goes to a recovery file. Returns the
    // line for the log when anything failed.
    std::optional<std::string> saveCatalogueUnattended();

private:
    PlayerSessionPorts m_ports;
    PlayerPlaces m_places;
    PlayerSettings m_settings;
    PlaybackSettings m_playbackSettings;
    std::string m_cataloguePath;
    StationTable m_stations;
    StationList m_list;
    std::unique_ptr<CatalogueKeeper> m_keeper;
    bool m_catalogueSettled = false;
    // After the stations they refer to.
    std::unique_ptr<SessionPlayback> m_playback;
    std::unique_ptr<SessionCoupling> m_coupling;
};
