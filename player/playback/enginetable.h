#pragma once
#include "player/playback/playbackengine.h"

#include <functional>
#include <set>
#include <span>
#include <string>
#include <string_view>

// The engines the player knows, one row each: what the player needs to know of an engine before
// and besides the engine itself. Adding an engine is adding its adapter and its row (and, if it is
// to take addresses of its own, a rule in enginerouting.cpp).

inline constexpr std::string_view mpvEngine = "mpv";
inline constexpr std::string_view gstreamerEngine = "gstreamer";
inline constexpr std::string_view mprisEngine = "mpris";

struct EngineRow {
    // The engine's name, by which the player and its parts refer to it.
    std::string_view name;
    // The module it is loaded from: the file <module>.so in the modules' folder.
    std::string_view module;
    EngineCapabilities capabilities;
    // The "Component required" notice when the engine is missing at start-up; empty: none.
    std::string_view requiredNotice;
    // Where the notice sends the user for the engine's components; empty: no link.
    std::string_view downloadUrl;
    // The stored setting that holds the notice's "Don't show this message again"; empty: none.
    std::string_view silenceSetting;
    // The message when something to play needs the engine and it is missing; empty: none.
    std::string_view missingMessage;
};

// Every engine, in the order in which the player tells of missing ones, shows the first one that
// draws video, and stops them.
std::span<const EngineRow> engineTable();
// The named engine's row; null for a name the table does not have.
const EngineRow* findEngine(std::string_view name);

// The engines whose "Component required" notice the user silenced, by name.
using SilencedNotices = std::set<std::string, std::less<>>;
