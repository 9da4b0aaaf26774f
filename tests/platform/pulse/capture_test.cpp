#include "tests/support/soundservices.h"

#include "platform/pulse/pulsecapture.h"
#include "platform/pulse/pulsesources.h"

#include <algorithm>
#include <chrono>
#include <thread>

TEST(PulseSources, ListsTheDefaultSourceFirstByDescription)
{
    REQUIRE_SOUND_SERVER();
    const auto sources = listpulsesources();
    ASSERT_GE(sources.size(), 2u);
    EXPECT_EQ(sources.front().name, "sine");
    EXPECT_EQ(sources.front().description, "Sine source at 440 Hz");
    const bool monitor = std::any_of(sources.begin(), sources.end(), [](const TCaptureSource& s) {
        return s.name == "nullsink.monitor" && s.description == "Monitor of Null Output";
    });
    EXPECT_TRUE(monitor);
}

TEST(PulseCapture, DeliversTheSineAtHalfScale)
{
    REQUIRE_SOUND_SERVER();
    TPulseCapture capture("sine");
    std::vector<std::int16_t> samples;
    while (samples.size() < 48000u * 2)
        capture.read(samples, 1000);
    const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
    EXPECT_NEAR(*high, 16384, 200);
    EXPECT_NEAR(*low, -16384, 200);
}

TEST(PulseCapture, SoundLeftWaitingIsAnOverrun)
{
    REQUIRE_SOUND_SERVER();
    TPulseCapture capture("sine");
    std::vector<std::int16_t> samples;
    while (samples.empty())
        EXPECT_FALSE(capture.read(samples, 1000));
    // Not reading for a while leaves more waiting than the buffer holds.
    std::this_thread::sleep_for(std::chrono::milliseconds(5000));
    samples.clear();
    EXPECT_TRUE(capture.read(samples, 1000));
    EXPECT_EQ(samples.size(), TPulseCapture::bufferframes * TPulseCapture::channels);
}

TEST(PulseCapture, MissingSourceThrows)
{
    REQUIRE_SOUND_SERVER();
    EXPECT_THROW(TPulseCapture("no.such.source"), std::runtime_error);
}
