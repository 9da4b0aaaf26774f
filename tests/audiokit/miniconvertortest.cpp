/*
 * Checks a single conversion stream and then the full convertor built on such streams.
 * TMiniConvertor collects input until it has whole blocks and keeps the rest for the next call;
 * its first real conversion prepares a header that fixes the buffer sizes until Reset.
 * TdeAudioConvertor adds events, an output stream and reading from a stream in chunks. The fake
 * driver turns a 2-byte block into 4 copies of its first byte, so sizes and contents can be worked
 * out by hand.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "audiokit/deaudioconvertor.h"
#include "tests/support/fakeconversiondriver.h"

namespace {

// 8-bit stereo in (2-byte blocks), 16-bit stereo out (4-byte blocks): each block doubles.
class MiniConvertor : public testing::Test {
protected:
    // The driver is declared before the convertor so that it is built first and destroyed last,
    // outliving the stream the convertor opens.
    TFakeConversionDriver driver;
    TMiniConvertor convertor{pcmformat(11025, 8, 2), pcmformat(11025, 16, 2)};
};

TEST_F(MiniConvertor, ClosedRefusesAndOpenTwiceRaises)
{
    EXPECT_THROW(convertor.ConvertAudio("ab", 2, ACM_STREAMCONVERTF_BLOCKALIGN, true), EACMConversionError);
    convertor.Open(false);
    try {
        convertor.Open(false);
        FAIL();
    } catch (const EACMError& e) {
        EXPECT_STREQ(e.what(), "Cannot perform this action while active.");
    }
}

TEST_F(MiniConvertor, LessThanABlockWaitsForTheNextBuffer)
{
    convertor.Open(false);
    EXPECT_EQ(convertor.ConvertAudio("a", 1, ACM_STREAMCONVERTF_BLOCKALIGN, true), 0);
    EXPECT_FALSE(convertor.HeaderPrepared());
    EXPECT_EQ(convertor.SourceBufferUsed(), 1);
    EXPECT_EQ(convertor.SourceBufferSize(), 2) << "grows to twice what is needed";
    // The kept 'a' and "bcd" make the blocks "ab" and "cd", two outputs of 4 bytes. Byte 4 begins
    // the second, hence 'c'.
    EXPECT_EQ(convertor.ConvertAudio("bcd", 3, ACM_STREAMCONVERTF_BLOCKALIGN, true), 8);
    EXPECT_EQ(convertor.DestBuffer()[0], 'a');
    EXPECT_EQ(convertor.DestBuffer()[4], 'c');
    EXPECT_EQ(convertor.SourceBufferUsed(), 0);
}

TEST_F(MiniConvertor, PreparedHeaderPinsThreeTimesTheFirstInput)
{
    convertor.Open(false);
    // Five bytes fix the source buffer at 3 * 5 = 15 bytes. That holds 7 whole blocks, so the
    // destination gets 7 * 4 = 28 bytes.
    EXPECT_EQ(convertor.ConvertAudio("abcde", 5, ACM_STREAMCONVERTF_BLOCKALIGN, true), 8);
    EXPECT_TRUE(convertor.HeaderPrepared());
    EXPECT_EQ(convertor.SourceBufferSize(), 15);
    EXPECT_EQ(convertor.DestBufferSize(), 28);
    EXPECT_EQ(convertor.SourceBufferUsed(), 1) << "the odd byte waits";
    // The waiting byte and these 14 fill the 15 bytes exactly: 7 blocks are converted and one byte
    // waits again.
    EXPECT_EQ(convertor.ConvertAudio("fghijklmnopqrs", 14, ACM_STREAMCONVERTF_BLOCKALIGN, true), 28);
    try {
        // One waiting byte plus 16 is 17, more than the 15 the prepared header allows. The buffer
        // cannot grow while the header is prepared, so the call raises.
        convertor.ConvertAudio("0123456789abcdef", 16, ACM_STREAMCONVERTF_BLOCKALIGN, true);
        FAIL();
    } catch (const EACMConversionError& e) {
        EXPECT_STREQ(e.what(), "Audio is too large to fit into conversion buffer");
    }
    convertor.Reset();
    EXPECT_FALSE(convertor.HeaderPrepared());
    EXPECT_EQ(convertor.SourceBufferSize(), 0);
    // After Reset the buffers are sized afresh, so the same 16 bytes now fit and give 8 blocks of
    // 4 bytes.
    EXPECT_EQ(convertor.ConvertAudio("0123456789abcdef", 16, ACM_STREAMCONVERTF_BLOCKALIGN, true), 32);
}

TEST_F(MiniConvertor, DriverErrorsGoThroughTheTable)
{
    convertor.Open(false);
    driver.failconvert = ACMERR_BUSY;
    try {
        convertor.ConvertAudio("ab", 2, ACM_STREAMCONVERTF_BLOCKALIGN, true);
        FAIL();
    } catch (const EACMConversionError& e) {
        EXPECT_STREQ(e.what(), "The conversion stream is already in use.");
    }
}

class Convertor : public testing::Test {
protected:
    void SetUp() override
    {
        convertor.SetFormatIn(pcmformat(11025, 8, 2));
        convertor.SetFormatOut(pcmformat(11025, 16, 2));
        convertor.OnAudioConverted = [this](TdeComponent*, const void*, std::int32_t size, bool& abort) {
            converted.push_back(size);
            // The size is stored first, so the count includes the current chunk. An abortafter of
            // 0 means never abort.
            abort = abortafter > 0 && converted.size() >= abortafter;
        };
        convertor.OnAudioStreamConverted = [this](TdeComponent*) { ++streamends; };
        // Activation comes last because it plans the chain from the two formats set above.
        convertor.Activate();
    }
    TFakeConversionDriver driver;
    TdeAudioConvertor convertor;
    std::vector<std::int32_t> converted;
    std::size_t abortafter = 0;
    int streamends = 0;
};

TEST_F(Convertor, TooLargeABufferGivesNoOutputAndNoPublication)
{
    convertor.ConvertAudio("abcd", 4);
    EXPECT_EQ(convertor.BufferOutSize(), 8);
    // The first 4 bytes fixed the buffer at 12, so 16 do not fit. Unlike TMiniConvertor, the full
    // convertor raises nothing: it clears its output and skips the event, leaving only the first 8
    // published.
    convertor.ConvertAudio("0123456789abcdef", 16);
    EXPECT_EQ(convertor.BufferOut(), nullptr);
    EXPECT_EQ(convertor.BufferOutSize(), 0);
    EXPECT_EQ(converted, (std::vector<std::int32_t>{8}));
}

TEST_F(Convertor, ASmallBufferIsKeptForTheNext)
{
    std::ostringstream out;
    convertor.OutputStream = &out;
    convertor.ConvertAudio("a", 1);
    EXPECT_EQ(convertor.BufferOut(), nullptr);
    convertor.ConvertAudio("b", 1);
    EXPECT_EQ(convertor.BufferOutSize(), 4);
    EXPECT_EQ(converted, (std::vector<std::int32_t>{4}));
    // The two single bytes form one block "ab", written as four copies of 'a'. Nothing is written
    // for the first call.
    EXPECT_EQ(out.str(), "aaaa");
}

TEST_F(Convertor, StreamChunksAndFlags)
{
    struct TCase {
        std::size_t bytes;
        std::vector<std::uint32_t> flags;
    };
    const std::uint32_t start = ACM_STREAMCONVERTF_START, align = ACM_STREAMCONVERTF_BLOCKALIGN,
                        end = ACM_STREAMCONVERTF_END;
    // Input is 11025 frames of 2 bytes, so 22050 bytes a second. Reading goes in steps of 44100
    // bytes until no more than four seconds are left, which then go in one read: eight seconds are
    // read as 2, 2 and 4.
    const std::size_t twoseconds = 2 * 22050;
    for (const TCase& c :
         std::vector<TCase>{{twoseconds, {start | align}},  // exactly two seconds: block-aligned, not the end
                            {twoseconds + 10, {start | end}},
                            {3 * twoseconds, {start | align, end}},
                            {2 * twoseconds + 2, {start | align, end}},
                            {4 * twoseconds, {start | align, align, end}}}) {  // the last four seconds in one read
        SCOPED_TRACE(c.bytes);
        // The driver and the convertor serve all cases in turn, so the recorded flags are cleared
        // and the end events counted from their value before the call.
        driver.convertflags.clear();
        std::istringstream in(std::string(c.bytes, 'x'));
        const int endsbefore = streamends;
        convertor.ConvertAudioStream(in);
        EXPECT_EQ(driver.convertflags, c.flags);
        EXPECT_EQ(streamends, endsbefore + 1);
    }
}

TEST_F(Convertor, AbortStopsTheStreamAfterTheCurrentChunk)
{
    // Ten seconds would need several chunks. Aborting in the first one's event still lets that
    // chunk count, and the end event still fires once.
    abortafter = 1;
    std::istringstream in(std::string(5 * 2 * 22050, 'x'));
    convertor.ConvertAudioStream(in);
    EXPECT_EQ(converted.size(), 1u);
    EXPECT_EQ(streamends, 1);
}

TEST_F(Convertor, StreamErrorsComeThroughAfterTheEndEvent)
{
    driver.failconvert = ACMERR_BUSY;
    std::istringstream in(std::string(100, 'x'));
    // The end event is raised even when converting fails, so code waiting for it is told before
    // the exception reaches the caller.
    EXPECT_THROW(convertor.ConvertAudioStream(in), EACMConversionError);
    EXPECT_EQ(streamends, 1);
}

}  // namespace
