#include "player/shell/playbacksettings.h"

#include <gtest/gtest.h>

#include <map>

namespace {
class TValues final : public ISettingsStore {
public:
    std::map<std::string, std::string, std::less<>> values;
    bool exists() const override { return !values.empty(); }
    std::optional<std::string> read(std::string_view name) const override
    {
        const auto found = values.find(name);
        return found == values.end() ? std::nullopt : std::optional(found->second);
    }
    bool beginwrite() override { return false; }
    void write(std::string_view, std::string_view) override {}
    bool endwrite() override { return false; }
};
}

TEST(PlaybackSettings, DefaultsStandUntilAValueIsGiven)
{
    TValues store;
    auto settings = readplaybacksettings(store);
    EXPECT_EQ(settings.updateserver, "www.tarnbysoftware.com");
    EXPECT_EQ(settings.remoteplayer, "audacious");
    EXPECT_EQ(settings.remoteplayerbus, "org.mpris.MediaPlayer2.audacious");
    EXPECT_EQ(settings.directoryserver, "");

    store.values = {{"UpdateServer", " 127.0.0.1:8080 "},
                    {"RemotePlayer", ""},
                    {"DirectoryServer", " http://127.0.0.1:9090 "},
                    {"RemotePlayerBus", "org.mpris.MediaPlayer2.vlc"}};
    settings = readplaybacksettings(store);
    EXPECT_EQ(settings.updateserver, "127.0.0.1:8080");
    EXPECT_EQ(settings.remoteplayer, "audacious");
    EXPECT_EQ(settings.remoteplayerbus, "org.mpris.MediaPlayer2.vlc");
    EXPECT_EQ(settings.directoryserver, "http://127.0.0.1:9090");
}
