/*
 * Runs the kit's wave input against a real PulseAudio server and checks what comes out: buffer
 * sizes, peaks, frequency and errors. The fixture stacks a capture port, a shared capture, a
 * driver and the input; filled buffers travel back through a queue to the main thread, where the
 * input's event records them. Nothing arrives unless that thread runs its event loop, so the tests
 * wait by processing events. The driver is installed globally, which is why each setup has to take
 * it out again before the driver dies. The last test stands outside the fixture and starts with no
 * server to reach.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <cstdlib>
#include <functional>
#include <string>

#include "audiokit/deaudiocontrolsource.h"
#include "audiokit/deaudioio.h"
#include "audiokit/dedrivers.h"
#include "platform/pcmconvert/pcmconversiondriver.h"
#include "platform/pulse/pulsecapture.h"
#include "platform/qt/qtmainthreadqueue.h"
#include "recorder/logic/capturewaveindriver.h"
#include "tests/support/citests.h"

namespace {

// The test server's sine source delivers in bursts of about two seconds, which wait in the stream
// until buffers are queued.

// Completions arrive through the event loop of the main thread.
void ensureapplication()
{
    // QCoreApplication keeps references to argc and argv, so both must live as long as the
    // application, which is itself static and shared by the tests that follow.
    static int argc = 1;
    static char name[] = "recorder_levelinput_tests";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr)
        static QCoreApplication application(argc, argv);
}

// Buffers are handed over by work posted to this thread, so a plain sleep would hold them back.
// The condition is evaluated repeatedly and once more at the end, so it must have no side effects.
bool waituntil(const std::function<bool()>& done)
{
    const QDeadlineTimer deadline(30000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    return done();
}

// Gives work that is already posted the chance to run, for tests that expect nothing to happen and
// so have no condition to wait for.
void settle()
{
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The main thread's queue, counting the buffers each piece of work handed over.
class CountingQueue final : public IMainThreadQueue {
public:
    explicit CountingQueue(const std::vector<std::int32_t>& sizes) : m_sizes(sizes) {}
    void post(std::function<void()> work) override
    {
        // The growth of the size list while the work runs is the number of buffers it handed over:
        // from 0 to 4 entries records a 4.
        m_queue.post([this, work = std::move(work)] {
            const std::size_t before = m_sizes.size();
            work();
            delivered.push_back(m_sizes.size() - before);
        });
    }

    // One entry for each piece of work, in the order they ran.
    std::vector<std::size_t> delivered;

private:
    const std::vector<std::int32_t>& m_sizes;
    QtMainThreadQueue m_queue;
};

// The kit's wave input over the capture port on the sound server.
class CaptureWaveIn : public testing::Test {
protected:
    void SetUp() override
    {
        TARN_REQUIRE_COMPONENT(std::getenv("PULSE_SERVER") != nullptr, "PulseAudio test server (PULSE_SERVER)");
        ensureapplication();
        mainthread = std::make_unique<CountingQueue>(sizes);
        driver = std::make_unique<CaptureWaveInDriver>(shared, *mainthread);
        // The driver must be in place before the input opens. AutoOpen is off so that a test can
        // still choose format, size and device before it calls Open.
        installwaveindriver(driver.get());
        installpcmconversion();
        in.AutoOpen = false;
        in.SetBufferSize(1024);
        in.OnAudioRecorded = [this](TdeComponent*, const void*, std::int32_t size) { sizes.push_back(size); };
    }
    void TearDown() override
    {
        // The input is closed while its driver is still installed and alive.
        in.Close();
        installwaveindriver(nullptr);
    }

    // Members are destroyed in reverse order: the input goes first, then the driver, and the queue
    // and capture that the driver was given go after it.
    PulseCapture pulse;
    SharedCapture shared{pulse};
    std::unique_ptr<CountingQueue> mainthread;
    std::unique_ptr<CaptureWaveInDriver> driver;
    std::vector<std::int32_t> sizes;
    TdeAudioIn in;
};

TEST_F(CaptureWaveIn, TheDefaultSourceFillsEveryBufferAndKeepsThemGoing)
{
    in.Open();
    // With four buffers in circulation, 40 deliveries mean that they were queued again about ten
    // times over.
    ASSERT_TRUE(waituntil([&] { return sizes.size() >= 40; }));
    EXPECT_EQ(sizes.front(), 1024);
    EXPECT_EQ(std::count(sizes.begin(), sizes.end(), 1024), static_cast<long>(sizes.size()));
    EXPECT_EQ(in.HeaderList().size(), 4u);
}

// The sine's first burst fills every queued buffer in one read: the main thread is woken once
// for all of them.
TEST_F(CaptureWaveIn, BuffersFilledByOneReadReachTheMainThreadTogether)
{
    in.Open();
    ASSERT_TRUE(waituntil([&] { return !mainthread->delivered.empty(); }));
    // Four buffers are queued, so the first entry must be 4; a wake-up for each buffer would give
    // 1.
    EXPECT_EQ(mainthread->delivered.front(), in.HeaderList().size());
}

TEST_F(CaptureWaveIn, ThroughTheControlSourceTheSinePeaksAtItsLevel)
{
    TdeAudioControlSource control;
    control.SetAudioSource(&in);
    std::vector<std::uint16_t> peaks;
    control.OnDataChanged = [&](TdeComponent*) { peaks.push_back(control.AudioPeakLeft()); };
    in.Open();
    // One 8-bit step is 256 after widening, so the tolerance of 600 allows about two steps.
    ASSERT_TRUE(waituntil([&] { return peaks.size() >= 30; }));
    // -6 dBFS: 63 of 128 at 8 bits, 16128 of 32768 after the widening
    for (std::size_t i = 1; i < peaks.size(); ++i)
        EXPECT_NEAR(peaks[i], 16128, 600) << i;
    EXPECT_EQ(control.AudioPeakRight(), control.AudioPeakLeft());
}

// The level display's format: the capture's own, taken by the control source with no conversion.
TEST_F(CaptureWaveIn, InTheControlSourcesOwnFormatTheSinePeaksAtItsLevelUnconverted)
{
    in.SetFormat(pcmformat(48000, 16, 2));
    // A frame is 4 bytes, two channels of 16 bits, so a tenth of a second takes 48000 * 4 / 10 =
    // 19200 bytes.
    in.SetBufferSize(48000 * 4 / 10);
    TdeAudioControlSource control;
    control.SetAudioSource(&in);
    std::vector<std::uint16_t> peaks;
    control.OnDataChanged = [&](TdeComponent*) { peaks.push_back(control.AudioPeakLeft()); };
    in.Open();
    ASSERT_TRUE(waituntil([&] { return peaks.size() >= 30; }));
    for (std::size_t i = 1; i < peaks.size(); ++i)
        EXPECT_NEAR(peaks[i], 16384, 200) << i;
    EXPECT_FALSE(control.Convertor().Active());
    // Samples are counted per channel: 19200 bytes / 4 = 4800.
    EXPECT_EQ(control.AudioSamples(), 4800);
}

TEST_F(CaptureWaveIn, TheSineKeepsItsFrequencyAt48000Hz)
{
    in.SetFormat(pcmformat(48000, 16, 2));
    in.SetBufferSize(48000 * 4 / 10);
    std::vector<std::int16_t> left;
    // This takes the place of the fixture's handler, so sizes stays empty in this test.
    in.OnAudioRecorded = [&](TdeComponent*, const void* data, std::int32_t size) {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        // Takes the first two bytes of each frame, low byte first, and skips an incomplete frame
        // at the end. The cast to a signed type restores the sign: bytes 00 C0 make 49152, which
        // becomes -16384.
        for (std::int32_t i = 0; i + 3 < size; i += 4)
            left.push_back(static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[i] | (bytes[i + 1] << 8))));
    };
    in.Open();
    ASSERT_TRUE(waituntil([&] { return left.size() >= 48000; }));
    int crossings = 0, first = -1, last = -1, peak = 0;
    for (std::size_t n = 1; n < left.size(); ++n) {
        peak = std::max(peak, std::abs(static_cast<int>(left[n])));
        // A step from negative to zero or above happens once per cycle.
        if (left[n - 1] < 0 && left[n] >= 0) {
            if (first < 0)
                first = static_cast<int>(n);
            last = static_cast<int>(n);
            ++crossings;
        }
    }
    // The crossings enclose one cycle fewer than their number: 440 crossings span 439 cycles,
    // about 47891 samples, which gives 440 Hz. Samples lost or repeated between buffers would
    // shift the result.
    EXPECT_NEAR((crossings - 1) * 48000.0 / (last - first), 440.0, 1.0);
    EXPECT_NEAR(peak, 16384, 200);
}

TEST_F(CaptureWaveIn, AfterCloseNothingMoreIsPublishedAndAReopeningWorks)
{
    in.Open();
    ASSERT_TRUE(waituntil([&] { return sizes.size() >= 5; }));
    in.Close();
    // Counted after Close, so buffers handed over during the call itself do not matter.
    const std::size_t atclose = sizes.size();
    settle();
    EXPECT_EQ(sizes.size(), atclose);
    in.Open();
    ASSERT_TRUE(waituntil([&] { return sizes.size() >= atclose + 5; }));
}

TEST_F(CaptureWaveIn, DevicesByIndexAndTheirLimits)
{
    in.SetDeviceNumber(0);  // the first source of the server
    in.Open();
    ASSERT_TRUE(waituntil([&] { return sizes.size() >= 2; }));
    in.Close();
    in.SetDeviceNumber(32);
    // FAIL returns from the test, so reaching it is not mistaken for the expected exception.
    try {
        in.Open();
        FAIL();
    } catch (const EACMAudioInError& e) {
        EXPECT_EQ(std::string(e.what()), mmresultmessage(MMSYSERR_BADDEVICEID, ""));
    }
    EXPECT_FALSE(in.Active());
}

TEST_F(CaptureWaveIn, FormatsThatAreNotPcmAreRefused)
{
    in.Format().SetFormatTag(2);
    try {
        in.Open();
        FAIL();
    } catch (const EACMAudioInError& e) {
        EXPECT_STREQ(
            e.what(),
            "Error opening audio device for input.\r\nThe selected audio format is not supported on this machine.");
    }
}

TEST(CaptureWaveInWithoutServer, NoServerMeansNoDeviceUntilOneIsThere)
{
    const char* saved = std::getenv("PULSE_SERVER");
    // A copy is needed because setenv may invalidate the pointer that getenv returned.
    const std::string keep = saved ? saved : "";
    setenv("PULSE_SERVER", "unix:/nonexistent/pulse/native", 1);
    ensureapplication();
    PulseCapture pulse;
    SharedCapture shared(pulse);
    QtMainThreadQueue mainthread;
    CaptureWaveInDriver driver(shared, mainthread);
    installwaveindriver(&driver);
    {
        TdeAudioIn in;
        in.AutoOpen = false;
        EXPECT_THROW(in.Open(), EACMAudioInError);
        EXPECT_FALSE(in.Active());
    }
    if (saved) {
        // The capture and the driver are not rebuilt, so the earlier failure must not stick to
        // them.
        setenv("PULSE_SERVER", keep.c_str(), 1);
        TdeAudioIn in;
        in.AutoOpen = false;
        EXPECT_NO_THROW(in.Open()) << "the same driver connects to the server that is there now";
    } else {
        unsetenv("PULSE_SERVER");
    }
    // The driver is a local, and the installed pointer must not outlive it.
    installwaveindriver(nullptr);
}

}  // namespace
