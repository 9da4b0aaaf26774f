#include "player/playback/enginetable.h"

#include <algorithm>
#include <array>

namespace {
// The texts and settings keys are those the program has always shown and stored.
constexpr std::array<EngineRow, 3> engines{{
    {.name = mpvEngine,
     .module = "mpv",
     .capabilities = {.drawsVideo = true},
     .requiredNotice = "This program requires the built-in player (libmpv)",
     .downloadUrl = {},
     .silenceSetting = "NoMPMsg",
     .missingMessage = "The built-in player (libmpv) is not present"},
    {.name = gstreamerEngine,
     .module = "gstreamer",
     .capabilities = {.drawsVideo = true},
     .requiredNotice = "This program requires the GStreamer player",
     // On this platform its components are the GStreamer plug-ins.
     .downloadUrl = "https://gstreamer.freedesktop.org/download/",
     .silenceSetting = "NoRAMsg",
     .missingMessage = "The GStreamer player is not present"},
    // A missing music player is simply not used: no notice, no message.
    {.name = mprisEngine,
     .module = "mpris",
     .capabilities = {.remotePlayer = true},
     .requiredNotice = {},
     .downloadUrl = {},
     .silenceSetting = {},
     .missingMessage = {}},
}};
}

std::span<const EngineRow> engineTable()
{
    return engines;
}

const EngineRow* findEngine(std::string_view name)
{
    const auto row = std::ranges::find(engines, name, &EngineRow::name);
    return row == engines.end() ? nullptr : &*row;
}
