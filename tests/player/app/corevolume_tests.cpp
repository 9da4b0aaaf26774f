/*
 * Tests that a volume set through CoreVolume reaches the engine that plays, is kept for the next
 * play when nothing plays, and comes back after the sleep timer has faded it out.
 */
#include "player/app/corevolume.h"
#include "player/app/sleeptimer.h"
#include "tests/player/playback/corerig.h"

#include <gtest/gtest.h>

namespace {

TEST(CoreVolumeTest, SetsTheVolumeOfWhatPlays)
{
    TCoreRig rig;
    CoreVolume volume(*rig.core);
    rig.core->playIn("mpv", "http://a.example/1");
    rig.mpv.vol = 70;
    volume.setVolumePercent(70);
    EXPECT_EQ(volume.volumePercent(), 70);
    volume.setVolumePercent(20);
    EXPECT_EQ(rig.mpv.vol, 20);
}

TEST(CoreVolumeTest, AVolumeSetWhileNothingPlaysIsTheNextPlaysFromItsStart)
{
    TCoreRig rig;
    CoreVolume volume(*rig.core);
    EXPECT_EQ(volume.volumePercent(), 100);
    volume.setVolumePercent(0);
    EXPECT_EQ(volume.volumePercent(), 0);
    rig.core->playIn("mpv", "http://a.example/1");
    // Not the 95 of a first play: the silence asked for.
    EXPECT_EQ(rig.mpv.vol, 0);
    EXPECT_EQ(rig.core->nowPlaying().volume, 0);
}

TEST(CoreVolumeTest, TheSleepTimerStopsPlaybackAndTheNextPlayHasTheUsersVolume)
{
    TCoreRig rig;
    CoreVolume volume(*rig.core);
    TFakeTimer tick;
    TFakeDelayTimer wait;
    VolumeRamp ramp(tick, volume);
    SleepTimer sleep(wait, ramp, volume);
    rig.core->playIn("mpv", "http://a.example/1");
    volume.setVolumePercent(60);
    sleep.stopAfter(15);
    // Firing the delay starts the ramp, and the loop then gives its ticks by hand until the ramp
    // stops its timer.
    wait.fire();
    while (tick.running)
        ramp.tick();
    EXPECT_EQ(rig.core->nowPlaying().engine, "");
    EXPECT_EQ(rig.mpv.vol, 0);
    rig.core->playIn("mpv", "http://a.example/1");
    // The ramp went down to 0 through the same CoreVolume, yet that 0 must not replace the user's
    // 60.
    EXPECT_EQ(rig.mpv.vol, 60);
}

}  // namespace
