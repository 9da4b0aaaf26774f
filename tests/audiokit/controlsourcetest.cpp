/*
 * Checks how interleaved 16-bit stereo is split into channels with sample counts and peaks, and
 * how a control source brings observed audio to 48000 Hz, 16-bit stereo first. There a buffer goes
 * from TSource through TdeAudioControlSource, by way of its convertor when the format differs, to
 * a TListener. All of this happens inside the publish call, so results can be checked as soon as
 * it returns. The fake driver decides which conversions exist and counts open streams, which shows
 * whether converting took place.
 */
#include <gtest/gtest.h>

#include <vector>

#include "audiokit/deaudiocontrolsource.h"
#include "audiokit/dechannelsplitter.h"
#include "tests/support/fakeconversiondriver.h"

namespace {

// Lays frames out as left then right, low byte first. The pair {1, -2} becomes 01 00 FE FF.
std::vector<std::uint8_t> stereo16(const std::vector<std::pair<std::int16_t, std::int16_t>>& frames)
{
    std::vector<std::uint8_t> bytes;
    for (const auto& [left, right] : frames)
        for (const std::int16_t s : {left, right}) {
            // The cast to unsigned comes before masking and shifting so that a negative sample
            // contributes its plain bit pattern, with no sign bits shifted in.
            bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint16_t>(s) & 0xFF));
            bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint16_t>(s) >> 8));
        }
    return bytes;
}

struct TPeakCase {
    const char* what;
    std::vector<std::int16_t> left;
    std::uint16_t peak;
};
void PrintTo(const TPeakCase& c, std::ostream* os)
{
    *os << c.what;
}

class PeakRule : public testing::TestWithParam<TPeakCase> {};

TEST_P(PeakRule, LargestMagnitudeInSixteenBitArithmetic)
{
    std::vector<std::pair<std::int16_t, std::int16_t>> frames;
    // The right channel gets half the left with the opposite sign, so mixed-up channels would show
    // in the peak. For -32768 the division is done in int and gives 16384, which fits; negating
    // without halving would not.
    for (const std::int16_t s : GetParam().left)
        frames.emplace_back(s, static_cast<std::int16_t>(-s / 2));
    const auto bytes = stereo16(frames);
    TdeChannelSplitter splitter;
    splitter.Split(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    EXPECT_EQ(splitter.AudioPeakLeft(), GetParam().peak);
    EXPECT_EQ(splitter.AudioSamples(), static_cast<std::int32_t>(frames.size()));
}

// Negating -32768 in sixteen bits gives -32768 again, so it never counts as larger than the peak
// so far. That is why the mixed case ends at 32767, from -32767, and a buffer of nothing but
// -32768 reports 0.
INSTANTIATE_TEST_SUITE_P(Cases, PeakRule,
                         testing::Values(TPeakCase{"mixed", {0, -32767, -32768, 1000}, 32767},
                                         TPeakCase{"only -32768", {-32768, -32768}, 0},
                                         TPeakCase{"full positive", {32767}, 32767}, TPeakCase{"silence", {0, 0, 0}, 0},
                                         TPeakCase{"small negative wins", {100, -101}, 101}));

TEST(ChannelSplit, ChannelsInterleaveLeftFirst)
{
    const auto bytes = stereo16({{1, -2}, {3, -4}});
    TdeChannelSplitter splitter;
    // The size given is 11 while the vector holds 8 bytes. 11 / 4 leaves two whole frames, so the
    // split must not read past them.
    splitter.Split(bytes.data(), static_cast<std::int32_t>(bytes.size()) + 3);  // a partial frame is dropped
    ASSERT_EQ(splitter.AudioSamples(), 2);
    EXPECT_EQ(splitter.AudioDataLeft()[1], 3);
    EXPECT_EQ(splitter.AudioDataRight()[1], -4);
    EXPECT_EQ(splitter.AudioPeakRight(), 4);
}

TEST(ChannelSplit, ArraysOnlyGrow)
{
    TdeChannelSplitter splitter;
    std::vector<std::uint8_t> big(2229 * 4, 1), small(100 * 4, 2);
    splitter.Split(big.data(), static_cast<std::int32_t>(big.size()));
    // The pointer is kept to show that the smaller split writes into the same array. AudioSamples
    // then says how much of it is valid, while MaximumSamples keeps the capacity of 2229.
    const std::int16_t* left = splitter.AudioDataLeft();
    splitter.Split(small.data(), static_cast<std::int32_t>(small.size()));
    EXPECT_EQ(splitter.AudioSamples(), 100);
    EXPECT_EQ(splitter.MaximumSamples(), 2229);
    EXPECT_EQ(splitter.AudioDataLeft(), left);
}

TEST(ChannelSplit, NothingGivesNoSamplesAndNoPeaksButKeepsTheArrays)
{
    TdeChannelSplitter splitter;
    const auto bytes = stereo16({{500, 600}});
    splitter.Split(bytes.data(), 4);
    // A null pointer is accepted together with size 0. The peaks go back to 0 instead of keeping
    // 500 and 600, but the room for one sample stays.
    splitter.Split(nullptr, 0);
    EXPECT_EQ(splitter.AudioSamples(), 0);
    EXPECT_EQ(splitter.AudioPeakLeft(), 0);
    EXPECT_EQ(splitter.AudioPeakRight(), 0);
    EXPECT_EQ(splitter.MaximumSamples(), 1);
}

// A subject that publishes whatever a test gives it in a format the test sets.
class TSource : public TdeComponent {
public:
    // The subject is given the address of format, so a test can assign a new format between two
    // publish calls and observers see it with the next buffer.
    TSource() : FSubject(this, &format) {}
    // Called in the destructor body because the members, FSubject among them, still exist there;
    // they are destroyed only after it.
    ~TSource() override { Destroying(); }
    IdeAudioSubject* AsAudioSubject() override { return &FSubject; }
    void publish(const std::vector<std::uint8_t>& bytes)
    {
        FSubject.NotifyObservers(FSubject, bytes.data(), static_cast<std::int32_t>(bytes.size()));
    }
    TdeWaveFormat format;

private:
    TdeAudioSubject FSubject;
};

class TListener : public TdeComponent {
public:
    TListener() : observer(this)
    {
        // The callback captures this, so the listener must stay at one address while the observer
        // can still call it.
        observer.OnAudioAvailable = [this](IdeAudioSubject& subject, const void* data, std::int32_t size) {
            sizes.push_back(size);
            const auto* bytes = static_cast<const std::uint8_t*>(data);
            // The bytes are copied because the test compares them after publish has returned, when
            // the delivered pointer need no longer be valid.
            last.assign(bytes, bytes + size);
            rate = subject.GetFormat().SamplesPerSec();
        };
    }
    ~TListener() override { Destroying(); }
    TdeAudioObserver observer;
    std::vector<std::int32_t> sizes;
    std::vector<std::uint8_t> last;  // the bytes of the last buffer
    std::uint32_t rate = 0;
};

TEST(ControlSource, ConvertsEachBufferToSixteenBitStereoAt48000)
{
    TFakeConversionDriver driver;  // turns each input block into one output block of its first byte
    TSource source;
    TdeAudioControlSource control;
    // Before any audio arrives the convertor still has its initial output format: 11025 frames of
    // 4 bytes make 44100 bytes a second. The 48000 Hz format is seen only after the first buffer.
    EXPECT_EQ(control.Convertor().FormatOut().SamplesPerSec(), 11025u);
    EXPECT_EQ(control.Convertor().FormatOut().AvgBytesPerSec(), 44100u);
    control.SetAudioSource(&source);
    TListener listener;
    listener.observer.SetAudioSource(&control);
    int changes = 0;
    control.OnDataChanged = [&](TdeComponent* sender) {
        EXPECT_EQ(sender, &control);
        ++changes;
    };

    // 5 / 2 gives two input frames, and two output frames of 4 bytes give the 8 bytes the listener
    // sees. The second frame begins with 0x20, which fills both bytes of its samples, hence the
    // peak 0x2020.
    source.publish({0x10, 0x99, 0x20, 0x99, 0x30});  // two whole 8-bit stereo frames and a stray byte
    const TdeWaveFormat& out = control.Convertor().FormatOut();
    EXPECT_EQ(out.SamplesPerSec(), 48000u);
    EXPECT_EQ(out.BitsPerSample(), 16);
    EXPECT_EQ(out.Channels(), 2);
    EXPECT_EQ(out.AvgBytesPerSec(), 192000u);
    EXPECT_EQ(out.BlockAlign(), 4);
    EXPECT_TRUE(control.Convertor().FormatIn().IsFormatEqual(source.format));
    EXPECT_EQ(control.AudioSamples(), 2);
    EXPECT_EQ(control.AudioPeakLeft(), 0x2020);
    EXPECT_EQ(listener.sizes, (std::vector<std::int32_t>{8}));
    EXPECT_EQ(listener.rate, 48000u);
    EXPECT_EQ(changes, 1);

    // The next buffer plans afresh; the stray byte of the last one is not carried over.
    source.publish({0x05});
    EXPECT_EQ(control.AudioSamples(), 0);
    EXPECT_EQ(control.AudioPeakLeft(), 0);
    EXPECT_EQ(listener.sizes, (std::vector<std::int32_t>{8, 0}));
    EXPECT_EQ(changes, 2);
}

TEST(ControlSource, PlanningErrorsReachTheDeliveringSource)
{
    TFakeConversionDriver driver;
    driver.converts = [](const TdeWaveFormat&, const TdeWaveFormat&) { return false; };
    TSource source;
    TdeAudioControlSource control;
    control.SetAudioSource(&source);
    // The exception crosses the control source's observer and the subject's notification and comes
    // out of publish itself.
    EXPECT_THROW(source.publish({1, 2}), EACMConversionError);
}

TEST(ControlSource, ASourceInTheControlFormatIsTakenAsItIsWithoutConversion)
{
    TFakeConversionDriver driver;  // its conversion would change the bytes
    TSource source;
    source.format = pcmformat(48000, 16, 2);
    TdeAudioControlSource control;
    control.SetAudioSource(&source);
    TListener listener;
    listener.observer.SetAudioSource(&control);

    auto bytes = stereo16({{1000, -2000}, {-16384, 16384}, {3, 4}});
    const std::vector<std::uint8_t> frames = bytes;
    bytes.push_back(0x7F);  // a stray byte is no frame
    source.publish(bytes);
    // No open stream and no recorded convert call together show that the driver was bypassed, not
    // merely that it produced equal bytes.
    EXPECT_EQ(driver.openstreams, 0);
    EXPECT_TRUE(driver.convertflags.empty());
    EXPECT_EQ(control.AudioSamples(), 3);
    EXPECT_EQ(control.AudioPeakLeft(), 16384);
    EXPECT_EQ(control.AudioPeakRight(), 16384);
    EXPECT_EQ(listener.last, frames);
    EXPECT_EQ(listener.rate, 48000u);

    // Another format converts again, and the control format afterwards is taken as it is again.
    source.format = pcmformat(11025, 8, 2);
    // One 8-bit stereo frame becomes four bytes of 0x10, so the peak is 0x1010. The stream stays
    // open for further buffers of this format.
    source.publish({0x10, 0x99});
    EXPECT_EQ(driver.openstreams, 1);
    EXPECT_EQ(control.AudioPeakLeft(), 0x1010);
    source.format = pcmformat(48000, 16, 2);
    source.publish(frames);
    // Going back to the control format must also close the stream left open by the conversion
    // before.
    EXPECT_EQ(driver.openstreams, 0);
    EXPECT_EQ(listener.last, frames);
}

// A buffer with sound missing in its middle (a chunk the capture lost): the peaks are those of the
// samples there are, never more.
class LostChunk : public testing::TestWithParam<TPeakCase> {};

TEST_P(LostChunk, PeaksAreTheLargestSampleThere)
{
    TFakeConversionDriver driver;
    TSource source;
    source.format = pcmformat(48000, 16, 2);
    TdeAudioControlSource control;
    control.SetAudioSource(&source);
    std::vector<std::pair<std::int16_t, std::int16_t>> frames;
    for (const std::int16_t s : GetParam().left)
        frames.emplace_back(s, s);
    // The buffer is already in the control format, so the samples reach the splitter unconverted
    // and the peaks reflect the splitting alone.
    source.publish(stereo16(frames));
    EXPECT_EQ(control.AudioPeakLeft(), GetParam().peak);
    EXPECT_EQ(control.AudioPeakRight(), GetParam().peak);
}

// The jumps are the point of these cases: going from 16384 straight to -16384 must still report
// 16384, with no overshoot added by smoothing or interpolation.
INSTANTIATE_TEST_SUITE_P(
    Cases, LostChunk,
    testing::Values(TPeakCase{"a -6 dB sine cut at its crest, going on at its trough",
                              {0, 11585, 16384, -16384, -11585, 0, 11585},
                              16384},
                    TPeakCase{"silence, then full scale at once", {0, 0, 0, 32767, 32767, 32767}, 32767},
                    TPeakCase{"full scale, then silence at once", {-32767, -32767, 0, 0}, 32767},
                    TPeakCase{"a quiet tone broken off into silence", {100, -100, 100, 0, 0, 0}, 100}));

}  // namespace
