/*
 * Checks the stepwise volume change and the sleep timer built on it, with timers that move only
 * when a test says so. Each tick of the ramp writes one level to a fake volume. The sleep timer
 * first waits, then lets the ramp fall to silence, stops playback and puts the old volume back.
 * SleepTimerTest extends the ramp's fixture so that both work on the same timer and volume.
 */
#include "player/app/sleeptimer.h"
#include "player/app/volumeramp.h"
#include "tests/support/faketimer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class FakePlaybackVolume final : public IPlaybackVolume {
public:
    int volumePercent() const override { return volume; }
    void setVolumePercent(int percent) override
    {
        volume = percent;
        levels.push_back(percent);
    }
    // Notes the level at the moment of stopping, which shows that the stop came before the volume
    // was restored.
    void stopPlayback() override { stoppedAt.push_back(volume); }
    int volume = 80;
    std::vector<int> levels;
    std::vector<int> stoppedAt;
};

class VolumeRampTest : public testing::Test {
protected:
    // Ends only because the ramp stops its own timer after the last step.
    void tickWhileRunning()
    {
        while (timer.running)
            ramp.tick();
    }

    TFakeTimer timer;
    FakePlaybackVolume volume;
    VolumeRamp ramp{timer, volume};
};

TEST_F(VolumeRampTest, RisesInEqualStepsOverThirtyTicks)
{
    bool finished = false;
    ramp.start(0, 60, [&] { finished = true; });
    EXPECT_TRUE(timer.running);
    tickWhileRunning();
    // start() writes the first level and thirty ticks write the rest: 31 levels, 60 / 30 = 2
    // apart.
    std::vector<int> expected;
    for (int step = 0; step <= rampSeconds; ++step)
        expected.push_back(step * 2);
    EXPECT_EQ(volume.levels, expected);
    EXPECT_TRUE(finished);
    EXPECT_FALSE(ramp.running());
}

TEST_F(VolumeRampTest, FallsToTheExactEndWhateverTheDistance)
{
    ramp.start(47, 0);
    tickWhileRunning();
    ASSERT_EQ(volume.levels.size(), static_cast<std::size_t>(rampSeconds + 1));
    EXPECT_EQ(volume.levels.front(), 47);
    EXPECT_EQ(volume.levels.back(), 0);
    // 47 does not divide evenly by 30, so the steps differ in size; they just must not rise.
    for (std::size_t i = 1; i < volume.levels.size(); ++i)
        EXPECT_LE(volume.levels[i], volume.levels[i - 1]);
}

TEST_F(VolumeRampTest, CancelLeavesTheVolumeAndStopsTheTimer)
{
    bool finished = false;
    ramp.start(0, 90, [&] { finished = true; });
    ramp.tick();
    ramp.cancel();
    ramp.tick();
    // One step is 90 / 30 = 3. The tick after cancel() adds nothing.
    EXPECT_EQ(volume.levels, (std::vector<int>{0, 3}));
    EXPECT_FALSE(timer.running);
    EXPECT_FALSE(finished);
}

class SleepTimerTest : public VolumeRampTest {
protected:
    TFakeDelayTimer wait;
    SleepTimer sleep{wait, ramp, volume};
};

TEST_F(SleepTimerTest, FadesOverTheLastThirtySecondsThenStopsAndRestoresTheVolume)
{
    sleep.stopAfter(15);
    // The fade is part of the chosen time: 900 - 30 = 870 seconds, or 870000 ms.
    EXPECT_EQ(wait.waits, std::vector<int>{(15 * 60 - rampSeconds) * 1000});
    EXPECT_TRUE(volume.levels.empty());
    wait.fire();
    tickWhileRunning();
    EXPECT_EQ(volume.stoppedAt, std::vector<int>{0});
    EXPECT_EQ(volume.volume, 80);
    EXPECT_EQ(sleep.minutes(), 0);
}

TEST_F(SleepTimerTest, OffDuringTheFadeRestoresTheVolumeAndPlaysOn)
{
    sleep.stopAfter(30);
    wait.fire();
    // Two ticks bring the volume below 80, so the restoring can be seen.
    ramp.tick();
    ramp.tick();
    sleep.stopAfter(0);
    EXPECT_EQ(volume.volume, 80);
    EXPECT_FALSE(timer.running);
    EXPECT_FALSE(wait.running);
    EXPECT_TRUE(volume.stoppedAt.empty());
}

TEST_F(SleepTimerTest, ChoosingAgainReplacesTheWait)
{
    sleep.stopAfter(90);
    sleep.stopAfter(60);
    EXPECT_EQ(wait.waits.back(), (60 * 60 - rampSeconds) * 1000);
    EXPECT_TRUE(wait.running);
    EXPECT_EQ(sleep.minutes(), 60);
}

}  // namespace
