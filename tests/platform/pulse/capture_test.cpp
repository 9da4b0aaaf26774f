#include "tests/support/soundservices.h"

#include "platform/pulse/pulsecapture.h"
#include "platform/pulse/pulsestream.h"

#include <algorithm>
#include <chrono>
#include <thread>

TEST(PulseCapture, ListsTheDefaultSourceFirstByDescription)
{
    REQUIRE_SOUND_SERVER();
    const auto sources = PulseCapture().listSources();
    ASSERT_GE(sources.size(), 2u);
    EXPECT_EQ(sources.front().name, "sine");
    EXPECT_EQ(sources.front().description, "Sine source at 440 Hz");
    const bool monitor = std::any_of(sources.begin(), sources.end(), [](const TCaptureSource& s) {
        return s.name == "nullsink.monitor" && s.description == "Monitor of Null Output";
    });
    EXPECT_TRUE(monitor);
}

TEST(PulseStream, DeliversTheSineAtHalfScale)
{
    REQUIRE_SOUND_SERVER();
    PulseStream capture("sine");
    std::vector<std::int16_t> samples;
    while (samples.size() < 48000u * 2)
        capture.read(samples, 1000);
    const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
    EXPECT_NEAR(*high, 16384, 200);
    EXPECT_NEAR(*low, -16384, 200);
}

TEST(PulseStream, SoundLeftWaitingIsAnOverrun)
{
    REQUIRE_SOUND_SERVER();
    PulseStream capture("sine");
    std::vector<std::int16_t> samples;
    while (samples.empty())
        EXPECT_FALSE(capture.read(samples, 1000));
    // Not reading for a while leaves more waiting than the buffer holds.
    std::this_thread::sleep_for(std::chrono::milliseconds(5000));
    samples.clear();
    EXPECT_TRUE(capture.read(samples, 1000));
    EXPECT_EQ(samples.size(), PulseStream::bufferFrames * PulseStream::channels);
}

// The sound the server held when a stop was pressed is kept up to the press and no further, on
// the sink's playing clock.
TEST(PulseStream, ReadingUpToAMomentKeepsWhatTheServerHeldBeforeIt)
{
    REQUIRE_SOUND_SERVER();
    using namespace std::chrono;
    const double block = PulseStream::latencyMs / 1000.0;
    struct TCase {
        const char* name;
        milliseconds pressafterlastread;  // from the last read to the press
        milliseconds heldafterpress;  // from the press to the stop being handled
    };
    const TCase cases[] = {
        {"pressed as it is handled", 600ms, 0ms},
        {"pressed a while before it is handled", 300ms, 400ms},
        {"pressed before the last read", -300ms, 500ms},
    };
    PulseStream capture(realtimesource());
    // A monitor hears its sink's sound only some time after it connects.
    for (std::vector<std::int16_t> first; first.empty();)
        capture.read(first, PulseStream::latencyMs);
    for (const TCase& row : cases) {
        SCOPED_TRACE(row.name);
        std::vector<std::int16_t> samples;
        const auto steady = steady_clock::now() + 1s;
        while (steady_clock::now() < steady)
            capture.read(samples, PulseStream::latencyMs);
        const auto lastread = steady_clock::now();
        const auto moment = lastread + row.pressafterlastread;
        std::this_thread::sleep_until(std::max(moment, lastread) + row.heldafterpress);
        samples.clear();
        capture.readUpTo(samples, moment);
        const double kept = static_cast<double>(samples.size()) / PulseStream::channels / PulseStream::rate;
        const double expected = std::max(0.0, std::chrono::duration<double>(row.pressafterlastread).count());
        // The monitor hears the sound a little over a block before it plays; what was waiting
        // when reading stopped had come in up to a block before.
        EXPECT_GE(kept, expected - 2 * block);
        EXPECT_LE(kept, expected + block);
    }
}

TEST(PulseStream, MissingSourceThrows)
{
    REQUIRE_SOUND_SERVER();
    EXPECT_THROW(PulseStream("no.such.source"), std::runtime_error);
}
