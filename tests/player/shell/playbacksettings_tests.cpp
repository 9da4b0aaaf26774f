#include "player/shell/playbacksettings.h"

#include "tests/support/fakesettingsstore.h"

#include <gtest/gtest.h>

TEST(PlaybackSettings, DefaultsStandUntilAValueIsGiven)
{
    TFakeSettingsStore store;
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
