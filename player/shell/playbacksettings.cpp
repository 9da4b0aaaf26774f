#include "player/shell/playbacksettings.h"

#include "common/text.h"

TPlaybackSettings readplaybacksettings(const ISettingsStore& store)
{
    TPlaybackSettings settings;
    if (!store.exists())
        return settings;
    const auto readinto = [&store](std::string_view name, std::string& target) {
        if (const auto value = trimmed(store.read(name).value_or("")); !value.empty())
            target = value;
    };
    readinto("UpdateServer", settings.updateserver);
    readinto("RemotePlayer", settings.remoteplayer);
    readinto("RemotePlayerBus", settings.remoteplayerbus);
    readinto("DirectoryServer", settings.directoryserver);
    return settings;
}
