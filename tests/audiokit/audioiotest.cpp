/*
 * Checks the audio input device against a fake wave-in driver, which records openings, queues and
 * calls and lets a test hand back buffers when it chooses. Many tests use the AudioIn fixture: a
 * closed device with 1024-byte buffers, an observer attached to it, and its open and close events
 * written to a list. Such a test opens the device, completes buffers through the driver, then
 * compares what the observer got with what the driver still holds queued. Others cover property
 * checks, failed openings, and completions that arrive after closing or destruction.
 */
#include <gtest/gtest.h>

#include "audiokit/deaudioio.h"
#include "tests/support/fakewaveindriver.h"

namespace {

// Notes the size and first byte of each buffer published, and can then throw or run a test's
// action from inside the callback.
class TRecorder : public TdeComponent {
public:
    TRecorder() : observer(this)
    {
        observer.OnAudioAvailable = [this](IdeAudioSubject&, const void* data, std::int32_t size) {
            sizes.push_back(size);
            first = *static_cast<const std::uint8_t*>(data);
            // Size and byte are noted before the throw, so failed deliveries count in sizes too.
            if (fail)
                throw EACMError("observer failed");
            if (action)
                action();
        };
    }
    // Runs while the observer and the list its callback writes to still exist; they are gone once
    // the base class's destructor starts.
    ~TRecorder() override { Destroying(); }
    TdeAudioObserver observer;
    std::vector<std::int32_t> sizes;
    std::uint8_t first = 0;
    bool fail = false;
    std::function<void()> action;
};

class AudioIn : public testing::Test {
protected:
    AudioIn()
    {
        in.AutoOpen = false;
        in.SetBufferSize(1024);
        recorder.observer.SetAudioSource(&in);
        for (auto* event : {&in.BeforeOpen, &in.AfterOpen, &in.BeforeClose, &in.AfterClose}) {
            const char* name = event == &in.BeforeOpen ? "BeforeOpen"
                : event == &in.AfterOpen               ? "AfterOpen"
                : event == &in.BeforeClose             ? "BeforeClose"
                                                       : "AfterClose";
            *event = [this, name](TdeComponent*) { events.emplace_back(name); };
        }
    }
    TWaveInHandle handle() const { return in.WaveInHandle(); }

    // Declared first, so destroyed last: the device's destructor closes it and still needs the
    // driver.
    TFakeWaveInDriver driver;
    std::vector<std::string> events;  // outlives the device, whose destruction closes it
    TdeAudioIn in;
    TRecorder recorder;
};

TEST(AudioInDefaults, NewComponent)
{
    TdeAudioIn in;
    EXPECT_EQ(in.BufferCount(), 4);
    EXPECT_EQ(in.BufferSize(), 22050u);
    EXPECT_EQ(in.DeviceNumber(), -1);
    EXPECT_TRUE(in.AutoOpen);
    EXPECT_TRUE(in.AutoAdjustBufferSize);
    EXPECT_FALSE(in.Active());
    EXPECT_TRUE(in.Format().IsFormatEqual(TdeWaveFormat()));
    EXPECT_TRUE(&in.AsAudioSubject()->GetFormat() == &in.Format());
}

TEST(AudioInDefaults, WithoutADeviceTheOpeningGivesTheRecordingChannelAdvice)
{
    // No fake driver is set up here, so opening the default device fails with a bad device id.
    TdeAudioIn in;
    try {
        in.Open();
        FAIL();
    } catch (const EACMAudioInError& e) {
        EXPECT_EQ(std::string(e.what()), mmresultmessage(MMSYSERR_BADDEVICEID, ""));
    }
    EXPECT_FALSE(in.Active());
}

struct TSizeCase {
    std::uint16_t bits, channels;
    bool autoadjust;
    std::uint32_t size;
    std::uint32_t opened;  // 0: "Invalid input buffer size."
};
void PrintTo(const TSizeCase& c, std::ostream* os)
{
    *os << c.bits << " bit " << c.channels << " ch, " << c.size << (c.autoadjust ? " adjusted" : "");
}

class BufferSizeChecks : public AudioIn, public testing::WithParamInterface<TSizeCase> {};

TEST_P(BufferSizeChecks, AtOpen)
{
    const TSizeCase& c = GetParam();
    in.Format().SetBitsPerSample(c.bits);
    in.Format().SetChannels(c.channels);
    in.AutoAdjustBufferSize = c.autoadjust;
    in.SetBufferSize(c.size);
    if (c.opened == 0) {
        try {
            in.Open();
            FAIL();
        } catch (const EACMAudioInError& e) {
            EXPECT_STREQ(e.what(), "Invalid input buffer size.");
        }
        EXPECT_FALSE(in.Active());
        // A bad size is refused before the driver is asked to open anything.
        EXPECT_TRUE(driver.openings.empty());
        return;
    }
    in.Open();
    EXPECT_EQ(in.BufferSize(), c.opened);
}

// 16 bit stereo has frames of 4 bytes, so 1023 is cut to 255 frames, 1020 bytes, or refused
// without adjustment. 24 bit stereo has 6, so 1000 becomes 166 frames, 996 bytes. With 8 bit mono
// a frame is one byte and 1023 fits as it is. Zero bits give no frame size to divide by, and 1023
// passes unchanged.
INSTANTIATE_TEST_SUITE_P(Cases, BufferSizeChecks,
                         testing::Values(TSizeCase{16, 2, true, 1023, 1020}, TSizeCase{16, 2, false, 1023, 0},
                                         TSizeCase{8, 1, true, 1023, 1023}, TSizeCase{8, 1, false, 1023, 1023},
                                         TSizeCase{0, 2, false, 1023, 1023}, TSizeCase{12, 1, false, 1, 0},
                                         TSizeCase{12, 1, false, 3000, 3000}, TSizeCase{24, 2, true, 1000, 996}));

TEST_F(AudioIn, PropertiesWhileOpen)
{
    in.Open();
    // Size and device are locked while the device is open, and the refused calls leave 1024 and -1
    // in place.
    EXPECT_THROW(in.SetBufferSize(512), EACMAudioIOError);
    try {
        in.SetDeviceNumber(3);
        FAIL();
    } catch (const EACMAudioIOError& e) {
        EXPECT_STREQ(e.what(), "Cannot perform this action while active.");
    }
    EXPECT_EQ(in.BufferSize(), 1024u);
    EXPECT_EQ(in.DeviceNumber(), -1);
    in.SetBufferCount(6);  // allowed; used at the next opening
    EXPECT_EQ(in.BufferCount(), 6);
    try {
        // A count of 1 is refused whether the device is open or closed, and the earlier 6 stays.
        in.SetBufferCount(1);
        FAIL();
    } catch (const EACMAudioIOError& e) {
        EXPECT_STREQ(e.what(), "Invalid input buffer size.");
    }
    in.Close();
    EXPECT_THROW(in.SetBufferCount(1), EACMAudioIOError);
    EXPECT_EQ(in.BufferCount(), 6);
    in.SetDeviceNumber(3);
    EXPECT_EQ(in.DeviceNumber(), 3);
}

TEST_F(AudioIn, TheMapperOpensDeviceZeroForCompressedFormats)
{
    in.Open();
    EXPECT_EQ(driver.openings.at(handle()).device, WAVE_MAPPER);
    EXPECT_EQ(driver.openings.at(handle()).flags, CALLBACK_WINDOW);
    in.Close();
    // With format tag 2 and no device chosen, device 0 is opened with WAVE_MAPPED added to the
    // flags.
    in.Format().SetFormatTag(2);
    in.Open();
    EXPECT_EQ(driver.openings.at(handle()).device, 0);
    EXPECT_EQ(driver.openings.at(handle()).flags, CALLBACK_WINDOW | WAVE_MAPPED);
    in.Close();
    // A chosen device number is used as it is, and the extra flag goes away although the format
    // tag is still 2.
    in.SetDeviceNumber(2);
    in.Open();
    EXPECT_EQ(driver.openings.at(handle()).device, 2);
    EXPECT_EQ(driver.openings.at(handle()).flags, CALLBACK_WINDOW);
}

TEST_F(AudioIn, OpenAndCloseWithTheirEvents)
{
    in.Open();
    EXPECT_TRUE(in.Active());
    EXPECT_EQ(driver.openings.at(handle()).queue.size(), 4u);
    EXPECT_EQ(in.HeaderList().size(), 4u);
    // Repeated opening or closing, by method or by SetActive, does nothing, as the single set of
    // events and driver calls below shows.
    in.Open();
    in.SetActive(true);
    in.Close();
    in.Close();
    in.SetActive(false);
    EXPECT_FALSE(in.Active());
    EXPECT_EQ(events, (std::vector<std::string>{"BeforeOpen", "AfterOpen", "BeforeClose", "AfterClose"}));
    // The reset comes before the close because the wave-in API does not close a device whose
    // buffers are still queued.
    EXPECT_EQ(driver.calls, (std::vector<std::string>{"open", "start", "reset", "close"}));
    EXPECT_TRUE(in.HeaderList().empty());
    EXPECT_EQ(in.Pool().AllocatedCount(), 0u);
}

TEST_F(AudioIn, LoadedOpensOnlyWithAutoOpen)
{
    in.Loaded();
    EXPECT_FALSE(in.Active());
    in.AutoOpen = true;
    in.Loaded();
    EXPECT_TRUE(in.Active());
}

TEST_F(AudioIn, EachCompletionIsPublishedAndRequeued)
{
    std::vector<std::int32_t> recorded;
    in.OnAudioRecorded = [&](TdeComponent* sender, const void* data, std::int32_t size) {
        EXPECT_EQ(sender, &in);
        EXPECT_EQ(data, in.LastAudioRecorded());
        recorded.push_back(size);
    };
    in.Open();
    // Counted after the opening, when the buffers exist. Ten completions then go round the four
    // buffers more than twice without changing it.
    const std::size_t allocated = in.Pool().AllocatedCount();
    for (int i = 0; i < 10; ++i)
        driver.complete(handle(), static_cast<std::uint8_t>(i));
    EXPECT_EQ(recorder.sizes, std::vector<std::int32_t>(10, 1024));
    EXPECT_EQ(recorded, std::vector<std::int32_t>(10, 1024));
    // The byte passed in runs from 0 to 9, so the last buffer delivered starts with 9.
    EXPECT_EQ(recorder.first, 9);
    EXPECT_EQ(in.LastAudioSize(), 1024);
    EXPECT_EQ(driver.openings.at(handle()).queue.size(), 4u);
    EXPECT_EQ(in.Pool().AllocatedCount(), allocated) << "a running device allocates nothing";
}

TEST_F(AudioIn, LateCompletionsAfterCloseAreIgnored)
{
    in.Open();
    const TWaveInHandle first = handle();
    in.Close();
    // Closing gave back the four queued buffers, but their completions are still undelivered; the
    // next step hands them to a closed device.
    ASSERT_EQ(driver.returned.size(), 4u);
    driver.deliverreturned();
    EXPECT_TRUE(recorder.sizes.empty());
    EXPECT_EQ(driver.calls.back(), "close");
    EXPECT_FALSE(driver.openings.at(first).open);
}

TEST_F(AudioIn, CompletionsOfAnEarlierOpeningAreNotTakenForLaterOnes)
{
    in.Open();
    in.Close();
    in.Open();
    // The old opening's returned buffers arrive with headers at the addresses of the new ones.
    for (auto& [oldhandle, header] : driver.returned)
        header = in.HeaderList().front();
    // The headers now match, so the old handle is what tells these completions from current ones.
    driver.deliverreturned();
    EXPECT_TRUE(recorder.sizes.empty());
    EXPECT_EQ(driver.openings.at(handle()).queue.size(), 4u);
}

TEST_F(AudioIn, AnObserverThatClosesTheDeviceStopsTheRequeue)
{
    in.Open();
    recorder.action = [this] { in.Close(); };
    // Taken after the opening has queued its buffers, so a change could come just from the
    // completion.
    const int added = driver.addbuffers;
    driver.complete(handle());
    EXPECT_FALSE(in.Active());
    EXPECT_EQ(driver.addbuffers, added);
}

TEST_F(AudioIn, FailingObserversTakeTheirBuffersOutOfTheRotation)
{
    in.Open();
    recorder.fail = true;
    // Each failure leaves one buffer out of the queue, from 4 down to 0, while its header stays in
    // the list until closing.
    for (int i = 0; i < 4; ++i)
        EXPECT_THROW(driver.complete(handle()), EACMError);
    EXPECT_TRUE(driver.openings.at(handle()).queue.empty()) << "capture stops after BufferCount failures";
    EXPECT_EQ(in.HeaderList().size(), 4u);
    in.Close();
    recorder.fail = false;
    in.Open();
    driver.complete(handle());
    EXPECT_EQ(recorder.sizes.size(), 5u);
}

TEST_F(AudioIn, AnObserverErrorHandlerKeepsTheBufferGoing)
{
    in.Open();
    recorder.fail = true;
    // Clearing raise keeps the error from leaving complete(), and the buffer is queued again.
    in.OnObserverError = [](IdeAudioSubject&, IdeAudioObserver*, const std::exception&, bool& raise) { raise = false; };
    driver.complete(handle());
    EXPECT_EQ(driver.openings.at(handle()).queue.size(), 4u);
}

TEST_F(AudioIn, AHalfOpenedDeviceIsClosedBeforeTheErrorIsReported)
{
    driver.failaddafter = 2;
    try {
        in.Open();
        FAIL();
    } catch (const EACMAudioInError& e) {
        EXPECT_STREQ(e.what(), "Error adding input buffer.\r\nThe system is unable to allocate resources.");
    }
    EXPECT_FALSE(in.Active());
    EXPECT_EQ(in.WaveInHandle(), 0u);
    // The device has dropped its handle by now, so the driver's own note of the last one is used.
    EXPECT_FALSE(driver.openings.at(driver.lasthandle).open);
    EXPECT_TRUE(in.HeaderList().empty());
    // A device that never finished opening reports neither AfterOpen nor the two close events.
    EXPECT_EQ(events, (std::vector<std::string>{"BeforeOpen"}));
}

TEST_F(AudioIn, DestructionClosesAndLaterCompletionsFindNobody)
{
    auto other = std::make_unique<TdeAudioIn>();
    other->Open();
    const TWaveInHandle h = other->WaveInHandle();
    other.reset();
    EXPECT_FALSE(driver.openings.at(h).open);
    // The driver holds the device's window weakly, so the returned buffers delivered next find no
    // receiver.
    EXPECT_TRUE(driver.openings.at(h).window.expired());
    driver.deliverreturned();
}

TEST_F(AudioIn, DestroyingTheDeviceDetachesItsObservers)
{
    auto other = std::make_unique<TdeAudioIn>();
    // The observer moves from the fixture's device to this one, and ends with no source rather
    // than going back.
    recorder.observer.SetAudioSource(other.get());
    other.reset();
    EXPECT_EQ(recorder.observer.AudioSource(), nullptr);
}

}  // namespace
