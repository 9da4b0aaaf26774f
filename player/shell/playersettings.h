#pragma once
#include "player/catalogue/stationlist.h"
#include "player/playback/enginetable.h"
#include "common/settingsstore.h"

#include <functional>
#include <optional>
#include <string>

// Everything the player remembers between runs. Defaults are those of a first run.
struct PlayerSettings {
    // The engines whose "Component required" notice is silenced, each stored under its row's
    // setting.
    SilencedNotices silencedNotices;
    bool linkToRecorder = true;  // "Link to recorder application"
    bool notifyTitles = false;  // "Notify of New Titles"
    bool showRadio = true;  // "Radio" checked, else "TV"
    bool favoritesOnly = false;
    int bandwidth = 0;  // item of the bandwidth box, -1 if none
    std::string saveFolder;  // kept folder for recordings
    int selectedRow = -1;  // selected row
    int topRow = -1;  // first visible row
    bool maximized = false;
    // Window placement. On reading, only the values read before a bad one are set; on writing,
    // the current normal-state placement (written only while not maximized).
    std::optional<int> left, top, width, height;
};

// Reads the stored settings over the defaults in place. folderExists decides whether SaveDir is kept.
void readPlayerSettings(const ISettingsStore& store, PlayerSettings& settings,
                        const std::function<bool(const std::string&)>& folderExists);

// Writes every setting; nothing when the key cannot be opened.
void writePlayerSettings(ISettingsStore& store, const PlayerSettings& settings);
