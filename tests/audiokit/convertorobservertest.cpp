/*
 * Checks the convertor in the middle of an observer chain, then the registry of codecs. TSource
 * publishes bytes, the convertor takes over the source's format, plans its steps on demand and
 * converts, and TSink records what comes out. Errors take two ways: those of the convertor's
 * observers go to its OnObserverError event, while its own planning errors travel back to the
 * publisher. The codec registry is reached through free functions and filled from the driver list
 * when refreshed.
 */
#include <gtest/gtest.h>

#include "audiokit/deaudioconvertor.h"
#include "audiokit/decodec.h"
#include "tests/support/fakeconversiondriver.h"

namespace {

class TSource : public TdeComponent {
public:
    // The subject holds the address of format, so a change a test makes to it applies from the
    // next publish on.
    TSource() : FSubject(this, &format) {}
    ~TSource() override { Destroying(); }
    IdeAudioSubject* AsAudioSubject() override { return &FSubject; }
    void publish(const std::string& bytes)
    {
        FSubject.NotifyObservers(FSubject, bytes.data(), static_cast<std::int32_t>(bytes.size()));
    }
    TdeWaveFormat format;

private:
    TdeAudioSubject FSubject;
};

class TSink : public TdeComponent {
public:
    TSink() : observer(this)
    {
        observer.OnAudioAvailable = [this](IdeAudioSubject& subject, const void*, std::int32_t size) {
            sizes.push_back(size);
            rate = subject.GetFormat().SamplesPerSec();
            // The failure comes after the size and rate are stored, so a failing sink still shows
            // that it was called.
            if (fail)
                throw EACMError("sink failed");
        };
    }
    ~TSink() override { Destroying(); }
    TdeAudioObserver observer;
    std::vector<std::int32_t> sizes;
    std::uint32_t rate = 0;
    bool fail = false;
};

TEST(ConvertorAsObserver, FollowsItsSourceAndPublishesTheResult)
{
    // Declared first and so destroyed last: the convertor may still hold open streams when it
    // goes, and the driver has to be there to close them.
    TFakeConversionDriver driver;
    TSource source;
    TdeAudioConvertor convertor;
    convertor.SetFormatOut(pcmformat(22050, 16, 2));
    convertor.SetAudioSource(&source);
    TSink sink;
    sink.observer.SetAudioSource(&convertor);

    // The source's default format has 2-byte blocks, so "abcd" is two blocks and gives two output
    // blocks of 4 bytes, 8 in all.
    source.publish("abcd");  // activates with the source's format
    EXPECT_TRUE(convertor.Active());
    EXPECT_TRUE(convertor.FormatIn().IsFormatEqual(source.format));
    EXPECT_EQ(sink.sizes, (std::vector<std::int32_t>{8}));
    EXPECT_EQ(sink.rate, 22050u);

    // With the new format "abcd" is a single block and yields 4 bytes. A chain kept from before
    // would have given 8 again.
    source.format = pcmformat(11025, 16, 2);  // four-byte blocks now: the chain is planned again
    source.publish("abcd");
    EXPECT_TRUE(convertor.FormatIn().IsFormatEqual(source.format));
    EXPECT_EQ(sink.sizes, (std::vector<std::int32_t>{8, 4}));
}

TEST(ConvertorAsObserver, ObserverErrorsGoThroughItsOwnEvent)
{
    TFakeConversionDriver driver;
    TSource source;
    TdeAudioConvertor convertor;
    convertor.SetAudioSource(&source);
    TSink sink;
    sink.fail = true;
    sink.observer.SetAudioSource(&convertor);
    bool reported = false;
    convertor.OnObserverError = [&](IdeAudioSubject&, IdeAudioObserver*, const std::exception&, bool& raise) {
        reported = true;
        // Clearing raise keeps the sink's exception from going on to the source, so publish
        // returns normally.
        raise = false;
    };
    EXPECT_NO_THROW(source.publish("ab"));
    EXPECT_TRUE(reported);
}

TEST(ConvertorAsObserver, PlanningErrorsReachTheSource)
{
    TFakeConversionDriver driver;
    driver.converts = [](const TdeWaveFormat&, const TdeWaveFormat&) { return false; };
    TSource source;
    TdeAudioConvertor convertor;
    convertor.SetAudioSource(&source);
    EXPECT_THROW(source.publish("ab"), EACMConversionError);
    // The failed activation leaves the convertor inactive, not half active with a chain it could
    // not complete.
    EXPECT_FALSE(convertor.Active());
}

TEST(CodecRegistry, DescribesEachDriverAndSkipsThoseThatFail)
{
    TFakeConversionDriver driver;
    driver.drivers = {3, 13, 5};  // 13 cannot be described
    RefreshCodecs();
    ASSERT_EQ(GetCodecCount(), 2u);
    // This reference points into the registry, so it must not be used after FreeCodecs below.
    const TdeCodec& codec = GetCodec(0);
    EXPECT_EQ(codec.DriverID(), 3u);
    EXPECT_EQ(codec.ShortName(), "Fake 3");
    EXPECT_EQ(codec.DriverPriority(), 3);
    EXPECT_EQ(codec.Capabilities(),
              (TCodecCapabilities{TCodecCapability::ccConvertSameFormat, TCodecCapability::ccLocalInstall}));
    EXPECT_TRUE(codec.IsOpen());
    // 18 bytes is the size of a plain WAVEFORMATEX, which leaves 0 for extra format data.
    EXPECT_EQ(codec.WaveFormatActualSize(), 18u);
    EXPECT_EQ(codec.WaveFormatExtendedSize(), 0u);
    ASSERT_EQ(codec.SupportedFormatCount(), 2u);
    EXPECT_EQ(codec.SupportedFormat(1).Description, "11025 Hz");
    EXPECT_TRUE(codec.SupportedFormat(1).WaveFormatEx->IsFormatEqual(pcmformat(11025, 8, 1)));
    // Driver 13 leaves no gap: driver 5 moves up to index 1.
    EXPECT_EQ(GetCodec(1).DriverID(), 5u);
    EXPECT_EQ(driver.opendrivers, 0) << "every driver is closed again";
    FreeCodecs();
    EXPECT_EQ(GetCodecCount(), 0u) << "an emptied registry stays empty until refreshed";
}

}  // namespace
