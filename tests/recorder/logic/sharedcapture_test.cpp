/*
 * Checks how a recording and the level display share one capture of the same source, and how the
 * wave-in driver on top of it fills its buffers. The fake port counts its live streams and logs
 * the sources it opened, which shows whether sound is shared or captured twice. The level stream
 * decides at each read where its sound comes from: from a running recording of the same source, or
 * else from a stream of its own. The driver hands its buffers back through a main-thread queue
 * that the test has to run.
 */
#include "recorder/logic/capturewaveindriver.h"
#include "recorder/logic/sharedcapture.h"

#include "tests/support/fakecapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// The port is declared before the object built on it, so it is also destroyed after it.
class SharedCaptureTest : public testing::Test {
protected:
    FakeCapturePort port;
    SharedCapture shared{port};
    std::vector<std::int16_t> samples;
};

TEST_F(SharedCaptureTest, WithoutARecordingTheLevelsReadAStreamOfTheirOwn)
{
    const auto levels = shared.openLevelStream("line");
    EXPECT_EQ(port.opened, std::vector<std::string>{"line"});
    EXPECT_FALSE(levels->read(samples, 100));
    EXPECT_EQ(samples.size(), 2000u);
}

// The recording reads first, since the levels are given what it has already taken from the port.
// Their single read equals what the recording holds after both of its calls, and the port has one
// stream throughout.
TEST_F(SharedCaptureTest, WhileRecordingOneStreamFeedsBoth)
{
    const auto recording = shared.openStream("line");
    const auto levels = shared.openLevelStream("line");
    EXPECT_EQ(port.live, 1);
    std::vector<std::int16_t> recorded;
    recording->read(recorded, 100);
    recording->readUpTo(recorded, std::chrono::steady_clock::now());
    levels->read(samples, 100);
    EXPECT_EQ(samples, recorded);
    EXPECT_EQ(port.live, 1);
}

// The switch happens at the levels' next read, not when the recording opens. Until then both
// streams are live, which is why the count goes from 1 to 2 and back to 1.
TEST_F(SharedCaptureTest, TheLevelsLetGoOfTheirStreamWhenARecordingOfTheirSourceStarts)
{
    const auto levels = shared.openLevelStream("");
    EXPECT_EQ(port.live, 1);
    const auto recording = shared.openStream("");
    EXPECT_EQ(port.live, 2);
    levels->read(samples, 1);
    EXPECT_EQ(port.live, 1);
}

// A paused recording takes no sound, so the levels must open a stream again or they would stand
// still. They give it up after the resume and need it once more when the recording is destroyed at
// the end of the inner block.
TEST_F(SharedCaptureTest, APausedOrEndedRecordingLeavesTheLevelsToTheirOwnStream)
{
    const auto levels = shared.openLevelStream("line");
    {
        const auto recording = shared.openStream("line");
        levels->read(samples, 1);
        EXPECT_EQ(port.live, 1);
        recording->pause();
        // Emptied so that the size checked below belongs to this read alone.
        samples.clear();
        levels->read(samples, 1);
        EXPECT_EQ(port.live, 2);
        EXPECT_EQ(samples.size(), 2000u);
        recording->resume();
        levels->read(samples, 1);
        EXPECT_EQ(port.live, 1);
    }
    samples.clear();
    levels->read(samples, 1);
    // The one live stream is now the levels' own; the recording's went with its object.
    EXPECT_EQ(port.live, 1);
    EXPECT_EQ(samples.size(), 2000u);
}

// Sharing goes by the source: "mic" has been read, yet the levels of "line" stay on their own
// stream and both remain open.
TEST_F(SharedCaptureTest, ARecordingOfAnotherSourceFeedsNoLevels)
{
    const auto levels = shared.openLevelStream("line");
    const auto recording = shared.openStream("mic");
    std::vector<std::int16_t> recorded;
    recording->read(recorded, 100);
    levels->read(samples, 1);
    EXPECT_EQ(port.live, 2);
    EXPECT_EQ(samples.size(), 2000u);
}

// The failure is thrown by the opening call, so the caller needn't read first to learn of it.
TEST_F(SharedCaptureTest, ASourceThatCannotOpenFailsTheLevelsAtOnce)
{
    port.openFailure = "Could not open the input device";
    EXPECT_THROW(shared.openLevelStream("gone"), std::runtime_error);
}

// Where the kit's buffers come back.
class BufferWindow final : public IdeWaveInWindow {
public:
    // Keeps the pointer only. Header and data still belong to the test, which must keep them until
    // the driver is closed.
    void WaveInData(TWaveInHandle, TWaveHdr* header) override { returned.push_back(header); }
    std::vector<TWaveHdr*> returned;
};

// Takes one buffer through its life: open, prepare, add, start, wait, reset, unprepare, close. The
// port's 48000 frames a second must arrive as 11025, in two channels of 8 bits.
TEST(CaptureWaveInDriverTest, FillsTheBuffersInTheDevicesFormat)
{
    FakeCapturePort port;
    SharedCapture shared(port);
    FakeMainThreadQueue mainThread;
    CaptureWaveInDriver driver(shared, mainThread);
    const auto window = std::make_shared<BufferWindow>();
    TWaveInHandle handle = 0;
    ASSERT_EQ(driver.open(handle, WAVE_MAPPER, pcmformat(11025, 8, 2), window, CALLBACK_WINDOW), MMSYSERR_NOERROR);
    // Two channels of one byte make 2 bytes a frame, so the buffer holds 512 frames.
    std::vector<std::uint8_t> data(1024);
    TWaveHdr header;
    header.lpData = data.data();
    header.dwBufferLength = 1024;
    ASSERT_EQ(driver.prepareheader(handle, header), MMSYSERR_NOERROR);
    ASSERT_EQ(driver.addbuffer(handle, header), MMSYSERR_NOERROR);
    ASSERT_EQ(driver.start(handle), MMSYSERR_NOERROR);
    while (window->returned.empty()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Runs what the driver has queued for the main thread. Without it the window would never
        // be given the buffer and the loop would not end.
        mainThread.runWaiting();
    }
    ASSERT_EQ(driver.reset(handle), MMSYSERR_NOERROR);
    EXPECT_EQ(window->returned.front(), &header);
    EXPECT_EQ(header.dwBytesRecorded, 1024u);
    EXPECT_NE(header.dwFlags & WHDR_DONE, 0u);
    // Each frame is the port's nearest earlier frame, its top 8 bits offset to unsigned.
    for (std::size_t frame = 0; frame < 512; ++frame) {
        // Integer division picks the earlier frame: frame 1 comes from 4 (4.35) and frame 511 from
        // 2224. The port's sample has the value of its frame number, so frame 511 gives 2224 >> 8
        // = 8, plus 128 = 136.
        const std::size_t source = frame * 48000 / 11025;
        EXPECT_EQ(data[frame * 2], static_cast<std::uint8_t>((source >> 8) + 128)) << frame;
        // Both channels carry the same sound.
        EXPECT_EQ(data[frame * 2 + 1], data[frame * 2]) << frame;
    }
    EXPECT_EQ(driver.unprepareheader(handle, header), MMSYSERR_NOERROR);
    EXPECT_EQ(driver.close(handle), MMSYSERR_NOERROR);
}

// Device numbers come in two ranges: small ones index the port's list, and those from
// firstNamedDevice on stand for names handed to namedDevice.
TEST(CaptureWaveInDriverTest, DevicesAndFormatsItCannotOpen)
{
    FakeCapturePort port;
    port.sources = {{"line", "Line in"}};
    SharedCapture shared(port);
    FakeMainThreadQueue mainThread;
    CaptureWaveInDriver driver(shared, mainThread);
    const auto window = std::make_shared<BufferWindow>();
    TWaveInHandle handle = 0;
    // The list has a single source, so 0 is the only valid index.
    EXPECT_EQ(driver.open(handle, 1, pcmformat(11025, 8, 2), window, 0), MMSYSERR_BADDEVICEID);
    // No name has been given a number yet, so this one stands for nothing.
    EXPECT_EQ(driver.open(handle, driver.firstNamedDevice + 3, pcmformat(11025, 8, 2), window, 0),
              MMSYSERR_BADDEVICEID);
    EXPECT_EQ(driver.open(handle, WAVE_MAPPER, pcmformat(11025, 12, 2), window, 0), WAVERR_BADFORMAT);
    EXPECT_EQ(driver.open(handle, 0, pcmformat(11025, 8, 2), window, 0), MMSYSERR_NOERROR);
    // A named device needn't be listed: "mic" isn't among the port's sources and is still passed
    // on to it.
    EXPECT_EQ(driver.open(handle, driver.namedDevice("mic"), pcmformat(11025, 8, 2), window, 0), MMSYSERR_NOERROR);
    // The refused calls above never reached the port.
    EXPECT_EQ(port.opened, (std::vector<std::string>{"line", "mic"}));
    EXPECT_EQ(driver.namedDevice(""), WAVE_MAPPER);
    // Asking again for a known name gives its first number, not a new one.
    EXPECT_EQ(driver.namedDevice("mic"), driver.firstNamedDevice);
    // The port's failure comes back as an error code, as callers of this interface expect, and not
    // as an exception.
    port.openFailure = "gone";
    EXPECT_EQ(driver.open(handle, WAVE_MAPPER, pcmformat(11025, 8, 2), window, 0), MMSYSERR_BADDEVICEID);
}

}  // namespace
