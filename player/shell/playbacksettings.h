#pragma once
#include "common/settingsstore.h"

#include <string>

// Settings that name outside components. They are read at start-up when present and never written,
// so the user sets them by editing the settings file; empty or missing values keep the defaults.
struct PlaybackSettings {
    std::string updateServer = "www.tarnbysoftware.com";  // UpdateServer: host[:port] or a base address
    std::string remotePlayer = "audacious";  // RemotePlayer: the music player's program
    std::string remotePlayerBus = "org.mpris.MediaPlayer2.audacious";  // RemotePlayerBus: its bus name
    std::string directoryServer;  // DirectoryServer: one station directory server; empty: found by DNS
};

PlaybackSettings readPlaybackSettings(const ISettingsStore& store);
