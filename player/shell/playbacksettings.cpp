/*
 * Starts from the struct's defaults and overwrites a field only when the store holds a value that
 * is not blank.
 */
#include "player/shell/playbacksettings.h"

#include "common/text.h"

PlaybackSettings readPlaybackSettings(const ISettingsStore& store)
{
    PlaybackSettings settings;
    if (!store.exists())
        return settings;
    const auto readinto = [&store](std::string_view name, std::string& target) {
        // Trimming comes before the test, so a value of blanks counts as missing.
        if (const auto value = trimmed(store.read(name).value_or("")); !value.empty())
            target = value;
    };
    readinto("UpdateServer", settings.updateServer);
    readinto("RemotePlayer", settings.remotePlayer);
    readinto("RemotePlayerBus", settings.remotePlayerBus);
    readinto("DirectoryServer", settings.directoryServer);
    return settings;
}
