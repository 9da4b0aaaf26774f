#pragma once
#include "common/settingsstore.h"

#include <string>

// Settings that name outside components. They are read at start-up when present and never written,
// so the user sets them by editing the settings file; empty or missing values keep the defaults.
struct TPlaybackSettings {
    std::string updateserver = "www.tarnbysoftware.com";  // UpdateServer: host[:port] or a base address
    std::string remoteplayer = "audacious";  // RemotePlayer: the music player's program
    std::string remoteplayerbus = "org.mpris.MediaPlayer2.audacious";  // RemotePlayerBus: its bus name
    std::string directoryserver;  // DirectoryServer: one station directory server; empty: found by DNS
};

TPlaybackSettings readplaybacksettings(const ISettingsStore& store);
