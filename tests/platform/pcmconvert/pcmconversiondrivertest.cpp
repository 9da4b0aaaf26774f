/*
 * Checks PCM conversion through the audio kit with a conversion driver that the fixture installs
 * for the length of each test. Synthetic 8-bit tones go in, either straight into a convertor or
 * published by an audio subject that a control source observes, and the 16-bit output is measured
 * for length, frequency and peak. Other tests compare output byte for byte, with a freshly built
 * chain or with the input itself. The rest ask which formats are handled, how they are described
 * and what the codec registry lists.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <sstream>
#include <vector>

#include "audiokit/deaudioconvertor.h"
#include "audiokit/deaudiocontrolsource.h"
#include "audiokit/decodec.h"
#include "audiokit/dedrivers.h"
#include "platform/pcmconvert/pcmconversiondriver.h"

namespace {

class PcmConversion : public testing::Test {
protected:
    PcmConversion() { installconversiondriver(&driver); }
    // This body runs before the driver member is destroyed, so the kit lets go of the pointer
    // while the driver still exists.
    ~PcmConversion() override { installconversiondriver(nullptr); }
    TPcmConversionDriver driver;
};

// 8-bit stereo at 11025 Hz: a tone of leftfrequency at amplitude 100 on the left, of
// rightfrequency at amplitude 50 on the right.
std::vector<std::uint8_t> eightbittones(std::size_t frames, double leftfrequency, double rightfrequency)
{
    std::vector<std::uint8_t> bytes;
    for (std::size_t n = 0; n < frames; ++n) {
        const double t = static_cast<double>(n) / 11025.0;
        // Unsigned 8-bit PCM has its silence at 128. Amplitude 100 therefore spans 28 to 228 and
        // amplitude 50 spans 78 to 178, both within a byte, so the cast never wraps.
        bytes.push_back(
            static_cast<std::uint8_t>(128 + std::lround(100 * std::sin(2 * std::numbers::pi * leftfrequency * t))));
        bytes.push_back(
            static_cast<std::uint8_t>(128 + std::lround(50 * std::sin(2 * std::numbers::pi * rightfrequency * t))));
    }
    return bytes;
}

// The frequency is in Hz and stays 0 when fewer than two rising crossings were found. The peak is
// the largest absolute 16-bit sample value.
struct TToneMeasure {
    double frequency;
    int peak;
};

// Frequency from rising zero crossings and the peak, over one channel of 16-bit stereo at 48000 Hz,
// leaving out the first and last 1000 frames (the resampler's edges).
TToneMeasure measure(const std::vector<std::uint8_t>& out, int channel)
{
    std::vector<int> samples;
    // A frame is four bytes, two for each channel. The bound leaves out an incomplete frame at the
    // end.
    for (std::size_t i = 0; i + 3 < out.size(); i += 4) {
        const std::size_t at = i + 2 * static_cast<std::size_t>(channel);
        // The low byte comes first, and the step through 16 bits restores the sign: bytes 0x00 and
        // 0x9C make 0x9C00, which is 39936 unsigned and -25600 as a sample.
        samples.push_back(static_cast<std::int16_t>(static_cast<std::uint16_t>(out[at] | (out[at + 1] << 8))));
    }
    int peak = 0, first = -1, last = -1, crossings = 0;
    // Adding 1000 to n, rather than subtracting it from the unsigned size, keeps a short output
    // from wrapping round: with 2000 samples or fewer the loop does not run and both results are
    // 0.
    for (std::size_t n = 1000; n + 1000 < samples.size(); ++n) {
        peak = std::max(peak, std::abs(samples[n]));
        if (samples[n - 1] < 0 && samples[n] >= 0) {
            if (first < 0)
                first = static_cast<int>(n);
            last = static_cast<int>(n);
            ++crossings;
        }
    }
    // The crossings enclose one period fewer than their number. Three of them at 1000, 1048 and
    // 1096 span two periods in 96 frames, giving 2 * 48000 / 96 = 1000 Hz.
    return {crossings > 1 ? (crossings - 1) * 48000.0 / (last - first) : 0.0, peak};
}

TEST_F(PcmConversion, EightBit11025StereoTo16Bit48000KeepsFrequencyAndLevel)
{
    TdeAudioConvertor convertor;
    convertor.SetFormatIn(pcmformat(11025, 8, 2));
    convertor.SetFormatOut(pcmformat(48000, 16, 2));
    std::ostringstream collected;
    convertor.OutputStream = &collected;
    convertor.Activate();
    EXPECT_EQ(convertor.ConversionSteps().size(), 2u) << "PCM to PCM is one direct step";

    const auto input = eightbittones(11025 * 2, 1000.0, 1500.0);
    // The 44100 input bytes go in as 43 slices of 1024 and a last one of 68. The resampler has to
    // carry its state from slice to slice, or the joins would disturb the measured tones.
    for (std::size_t at = 0; at < input.size(); at += 1024)
        convertor.ConvertAudio(input.data() + at,
                               static_cast<std::int32_t>(std::min<std::size_t>(1024, input.size() - at)));
    const std::string bytes = collected.str();
    const std::vector<std::uint8_t> out(bytes.begin(), bytes.end());

    // Two seconds should give 96000 frames. The margin leaves room for what the resampler still
    // holds, as these calls do not mark the end of the sound.
    EXPECT_NEAR(static_cast<double>(out.size()) / 4, 2 * 48000.0, 200.0);
    const TToneMeasure left = measure(out, 0), right = measure(out, 1);
    EXPECT_NEAR(left.frequency, 1000.0, 2.0);
    EXPECT_NEAR(right.frequency, 1500.0, 3.0);
    // Going from 8 to 16 bits multiplies the level by 256, so the peaks should be near 25600 and
    // 12800. Different tones on the two sides would also reveal swapped or mixed channels.
    EXPECT_NEAR(left.peak, 100 * 256, 100 * 256 * 0.03);
    EXPECT_NEAR(right.peak, 50 * 256, 50 * 256 * 0.03);
}

TEST_F(PcmConversion, WholeStreamWithTheEndFlagDrainsTheResampler)
{
    TdeAudioConvertor convertor;
    convertor.SetFormatIn(pcmformat(11025, 8, 2));
    convertor.SetFormatOut(pcmformat(48000, 16, 2));
    std::ostringstream collected;
    convertor.OutputStream = &collected;
    convertor.Activate();
    // The extra 17 frames keep the length off a whole second: 55142 frames in should give about
    // 240074 out. The margin of 4 frames is narrow enough to show a tail left in the resampler.
    const auto input = eightbittones(11025 * 5 + 17, 440.0, 440.0);
    std::istringstream in(std::string(input.begin(), input.end()));
    convertor.ConvertAudioStream(in);
    const double frames = static_cast<double>(collected.str().size()) / 4;
    EXPECT_NEAR(frames, (11025 * 5 + 17) * 48000.0 / 11025.0, 4.0);
}

TEST_F(PcmConversion, ControlSourcePeaksAtTheTonesLevel)
{
    // Declared before the source, the control outlives it. The source's destructor therefore calls
    // Destroying while the control, the subject and the format all still exist.
    TdeAudioControlSource control;
    struct TSource : TdeComponent {
        TSource() : subject(this, &format) {}
        ~TSource() override { Destroying(); }
        IdeAudioSubject* AsAudioSubject() override { return &subject; }
        TdeWaveFormat format;  // the kit's default: 8-bit stereo at 11025 Hz
        TdeAudioSubject subject;
    } source;
    control.SetAudioSource(&source);
    const auto input = eightbittones(512, 440.0, 440.0);
    // 1024 is the size in bytes: 512 frames of two 8-bit channels.
    source.subject.NotifyObservers(source.subject, input.data(), 1024);
    // 512 frames at 11025 Hz make 2229 at 48000 Hz, less what the resampler's filter still holds
    // when the chain is planned afresh for the next buffer.
    EXPECT_LE(control.AudioSamples(), 2229);
    EXPECT_GE(control.AudioSamples(), 2229 - 80);
    EXPECT_NEAR(control.AudioPeakLeft(), 100 * 256, 100 * 256 * 0.04);
    EXPECT_NEAR(control.AudioPeakRight(), 50 * 256, 50 * 256 * 0.04);
}

// A subject that publishes whatever a test gives it, in the kit's default format.
struct TToneSource : TdeComponent {
    TToneSource() : subject(this, &format) {}
    ~TToneSource() override { Destroying(); }
    IdeAudioSubject* AsAudioSubject() override { return &subject; }
    void publish(const std::vector<std::uint8_t>& bytes)
    {
        subject.NotifyObservers(subject, bytes.data(), static_cast<std::int32_t>(bytes.size()));
    }
    // Must stay declared before the subject, which is given its address: members are built in this
    // order and destroyed in reverse.
    TdeWaveFormat format;
    TdeAudioSubject subject;
};

// What a control source delivers for one buffer: its converted bytes.
std::vector<std::uint8_t> delivered(TdeAudioControlSource& control)
{
    // The bytes are copied out of the convertor's own buffer, so the result can still be compared
    // after that buffer changes. A null buffer gives an empty vector.
    const std::uint8_t* bytes = control.Convertor().BufferOut();
    return bytes ? std::vector<std::uint8_t>(bytes, bytes + control.Convertor().BufferOutSize())
                 : std::vector<std::uint8_t>{};
}

// One control source takes all the buffers in turn, while each buffer also goes through a new
// source and control. Exact equality means that nothing of an earlier buffer, such as resampler
// history or a longer buffer's tail, may reach a later result.
TEST_F(PcmConversion, ReusedChainGivesWhatAChainPlannedAfreshGives)
{
    TToneSource source;
    TdeAudioControlSource reused;
    reused.SetAudioSource(&source);
    // Buffers of differing sound and length, a stray byte among them, then another format.
    std::vector<std::vector<std::uint8_t>> buffers;
    // The lengths fall from 512 to 327 frames in steps of 37, while the left tone rises from 300
    // to 1050 Hz and the right falls from 1000 to 550 Hz.
    for (int i = 0; i < 6; ++i)
        buffers.push_back(eightbittones(512 - 37 * static_cast<std::size_t>(i), 300.0 + 150 * i, 1000.0 - 90 * i));
    // Makes 803 bytes of 401 stereo frames, so this buffer ends in half a frame.
    buffers[3].push_back(0x80);
    // Eight passes: 0 to 5 use the first format, then 6 and 7 send buffers 0 and 1 again in the
    // new one.
    for (std::size_t i = 0; i < buffers.size() + 2; ++i) {
        if (i == buffers.size()) {
            // The format is changed in place, without another SetAudioSource, so the reused
            // control has to notice it by itself. The byte rate follows as 22050 frames of 2
            // bytes.
            source.format.SetSamplesPerSec(22050);
            source.format.SetAvgBytesPerSec(44100);
        }
        const auto& buffer = buffers[i % buffers.size()];
        source.publish(buffer);
        const auto got = delivered(reused);

        TToneSource freshsource;
        freshsource.format.Assign(source.format);
        TdeAudioControlSource fresh;
        fresh.SetAudioSource(&freshsource);
        freshsource.publish(buffer);
        SCOPED_TRACE(i);
        // Without this, two empty results would pass as equal.
        EXPECT_FALSE(got.empty());
        EXPECT_EQ(got, delivered(fresh));
        EXPECT_EQ(reused.AudioPeakLeft(), fresh.AudioPeakLeft());
        EXPECT_EQ(reused.AudioPeakRight(), fresh.AudioPeakRight());
    }
}

TEST_F(PcmConversion, QueriesAndDescriptions)
{
    struct TCase {
        TdeWaveFormat format;
        bool handled;
        const char* description;
    };
    // Has the same numbers as the first accepted case below, so only the tag can cause the
    // refusal.
    TdeWaveFormat compressed = pcmformat(11025, 8, 2);
    compressed.SetFormatTag(2);
    // 16-bit stereo needs 4 bytes a frame, so a block alignment of 2 contradicts the other fields.
    TdeWaveFormat inconsistent = pcmformat(11025, 16, 2);
    inconsistent.SetBlockAlign(2);
    for (const TCase& c : std::vector<TCase>{{pcmformat(11025, 8, 2), true, "PCM: 11.025 kHz, 8 Bit, Stereo"},
                                             {pcmformat(48000, 16, 1), true, "PCM: 48.000 kHz, 16 Bit, Mono"},
                                             {pcmformat(96000, 32, 6), true, "PCM: 96.000 kHz, 32 Bit, 6 channels"},
                                             {pcmformat(44100, 24, 2), false, ""},
                                             {compressed, false, ""},
                                             {inconsistent, false, ""}}) {
        SCOPED_TRACE(c.format.SamplesPerSec());
        EXPECT_EQ(CanConvert(c.format, pcmformat(48000, 16, 2), false), c.handled);
        EXPECT_EQ(c.format.Description(), c.description);
    }
    TdeWaveFormat pcm;
    pcm.FormatToPCM(pcmformat(22050, 16, 1));
    EXPECT_TRUE(pcm.IsFormatEqual(pcmformat(22050, 16, 1)));
    EXPECT_THROW(pcm.FormatToPCM(compressed), EACMConversionError);
}

TEST_F(PcmConversion, TheRegistryDescribesTheDriverAndItsFormats)
{
    // The registry is filled after the fixture has installed its driver. The count is asserted
    // because the next line takes entry 0.
    RefreshCodecs();
    ASSERT_EQ(GetCodecCount(), 1u);
    const TdeCodec& codec = GetCodec(0);
    EXPECT_EQ(codec.ShortName(), "PCM Converter");
    EXPECT_TRUE(codec.Capabilities().count(TCodecCapability::ccConvertSameFormat));
    EXPECT_EQ(codec.WaveFormatActualSize(), 18u);
    ASSERT_EQ(codec.SupportedFormatCount(), 28u);
    EXPECT_EQ(codec.SupportedFormat(0).Description, "8.000 kHz, 8 Bit, Mono");
    EXPECT_TRUE(codec.SupportedFormat(27).WaveFormatEx->IsFormatEqual(pcmformat(48000, 16, 2)));
    // The codec is held by reference, so it must not be used after this call.
    FreeCodecs();
}

}  // namespace

namespace {
TEST_F(PcmConversion, EqualFormatsPassEveryFrameOfEachBuffer)
{
    // Runs from 4 bytes to 400000 in a single call, with a new convertor each time so that no
    // buffer size carries over.
    for (const std::int32_t frames : {1, 100, 1000, 100000}) {
        SCOPED_TRACE(frames);
        TdeAudioConvertor convertor;
        convertor.SetFormatIn(pcmformat(48000, 16, 2));
        convertor.SetFormatOut(pcmformat(48000, 16, 2));
        convertor.Activate();
        std::vector<std::int16_t> samples(static_cast<std::size_t>(frames) * 2);
        // The ramp wraps beyond 32767, and neighbouring frames still differ, so a dropped,
        // repeated or shifted frame shows in the comparison.
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<std::int16_t>(i);
        convertor.ConvertAudio(samples.data(), frames * 4);
        // Has to hold before the comparison, which reads that many bytes from the output buffer.
        ASSERT_EQ(convertor.BufferOutSize(), frames * 4);
        EXPECT_EQ(std::memcmp(convertor.BufferOut(), samples.data(), static_cast<std::size_t>(frames) * 4), 0);
    }
}
}  // namespace
