/*
 * Checks that playback settings start from built-in defaults and that stored values replace them
 * one by one.
 */
#include "player/shell/playbacksettings.h"

#include "tests/support/fakesettingsstore.h"

#include <gtest/gtest.h>

TEST(PlaybackSettings, DefaultsStandUntilAValueIsGiven)
{
    TFakeSettingsStore store;
    auto settings = readPlaybackSettings(store);
    EXPECT_EQ(settings.updateServer, "www.tarnbysoftware.com");
    EXPECT_EQ(settings.remotePlayer, "audacious");
    EXPECT_EQ(settings.remotePlayerBus, "org.mpris.MediaPlayer2.audacious");
    EXPECT_EQ(settings.directoryServer, "");

    // Blanks around the two server values are trimmed, while the empty RemotePlayer counts as not
    // given and leaves the default. The bus name is set separately and does not follow the
    // player's name.
    store.values = {{"UpdateServer", " 127.0.0.1:8080 "},
                    {"RemotePlayer", ""},
                    {"DirectoryServer", " http://127.0.0.1:9090 "},
                    {"RemotePlayerBus", "org.mpris.MediaPlayer2.vlc"}};
    settings = readPlaybackSettings(store);
    EXPECT_EQ(settings.updateServer, "127.0.0.1:8080");
    EXPECT_EQ(settings.remotePlayer, "audacious");
    EXPECT_EQ(settings.remotePlayerBus, "org.mpris.MediaPlayer2.vlc");
    EXPECT_EQ(settings.directoryServer, "http://127.0.0.1:9090");
}
