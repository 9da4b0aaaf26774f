/*
 * Checks a wave format that lives in one fixed 512-byte buffer: an 18-byte header reached through
 * accessors, then room for extra bytes. The first tests cover layout, size limits, copying,
 * comparison and files, which work on the raw bytes. The later ones cover descriptions, conversion
 * and choosing, whose answers come from a fake driver or a scripted chooser. Those tests set the
 * answer, call the format and, where the operation is refused or cancelled, check that the format
 * kept its content.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "audiokit/dewaveformat.h"
#include "tests/support/fakeconversiondriver.h"

namespace {

TEST(WaveFormat, NewObjectHoldsTheDefaults)
{
    const TdeWaveFormat format;
    EXPECT_EQ(format.FormatTag(), 1);
    EXPECT_EQ(format.Channels(), 2);
    EXPECT_EQ(format.SamplesPerSec(), 11025u);
    // 11025 samples * 2 channels * 1 byte gives 22050 bytes a second, and one sample for both
    // channels makes a block of 2 bytes.
    EXPECT_EQ(format.AvgBytesPerSec(), 22050u);
    EXPECT_EQ(format.BlockAlign(), 2);
    EXPECT_EQ(format.BitsPerSample(), 8);
    EXPECT_EQ(format.ExtendedBufferSize(), 0);
    // The header ends at offset 18; the rest of a new buffer is zero.
    for (std::size_t i = 18; i < 512; ++i)
        ASSERT_EQ(format.Buffer()[i], 0) << i;
    EXPECT_EQ(format.FormatType(), TFormatType::ftInputOutput);
}

TEST(WaveFormat, FieldsSitAtTheirOffsetsLittleEndian)
{
    TdeWaveFormat format;
    format.SetFormatTag(0x0102);
    format.SetSamplesPerSec(0x0A0B0C0D);
    format.SetChannels(5);
    const auto& b = format.Buffer();
    // The tag 0x0102 is stored low byte first at offset 0, and the sample rate fills offsets 4 to
    // 7 in the same order.
    EXPECT_EQ(b[0], 0x02);
    EXPECT_EQ(b[1], 0x01);
    EXPECT_EQ(b[4], 0x0D);
    EXPECT_EQ(b[7], 0x0A);
    EXPECT_EQ(format.BlockAlign(), 2) << "accessors do not keep fields consistent";
}

TEST(WaveFormat, ExtendedBufferSizeLimit)
{
    TdeWaveFormat format;
    // 494 is 512 - 18, the room behind the header; one more is refused and the stored size stays.
    format.SetExtendedBufferSize(494);
    EXPECT_EQ(format.ExtendedBufferSize(), 494);
    try {
        format.SetExtendedBufferSize(495);
        FAIL();
    } catch (const EACMError& e) {
        EXPECT_STREQ(e.what(), "The wave format buffer is too small.");
    }
    EXPECT_EQ(format.ExtendedBufferSize(), 494);
}

TEST(WaveFormat, ExtendedBufferSizeReadsNeverMoreThanTheRoom)
{
    TdeWaveFormat format;
    // Writing the raw bytes goes round the setter's check. They hold 0x01FF, which is 511, and the
    // getter caps it at 494, so a caller that trusts the size stays inside the buffer.
    format.GetWaveFormatEx()[16] = 0xFF;
    format.GetWaveFormatEx()[17] = 0x01;
    EXPECT_EQ(format.ExtendedBufferSize(), 494);
}

// copied is 18 + cbsize as long as that fits in 512; a cbsize of 495 would need 513 bytes.
struct TAssignCase {
    std::uint16_t cbsize;
    std::size_t copied;  // 0 = refused
};
// gtest finds this function by argument-dependent lookup when it prints the parameter, so it must
// stay in the namespace of TAssignCase.
void PrintTo(const TAssignCase& c, std::ostream* os)
{
    *os << "cbSize " << c.cbsize;
}

class AssignPWaveFormatEx : public testing::TestWithParam<TAssignCase> {};

TEST_P(AssignPWaveFormatEx, CopiesHeaderAndExtraBytesOnly)
{
    // The source is longer than the format's buffer and filled with one value, so a byte copied
    // too many shows up. Offsets 16 and 17 then carry cbSize, low byte first.
    std::vector<std::uint8_t> source(600, 0xAB);
    source[16] = static_cast<std::uint8_t>(GetParam().cbsize & 0xFF);
    source[17] = static_cast<std::uint8_t>(GetParam().cbsize >> 8);
    TdeWaveFormat format;
    const TWaveFormatBuffer before = format.Buffer();
    if (GetParam().copied == 0) {
        try {
            format.AssignPWaveFormatEx(source.data());
            FAIL();
        } catch (const EACMError& e) {
            EXPECT_STREQ(e.what(), "This wave format cannot be assigned because it would cause a buffer overrun");
        }
        EXPECT_EQ(format.Buffer(), before);
        return;
    }
    format.AssignPWaveFormatEx(source.data());
    for (std::size_t i = 0; i < 512; ++i) {
        // These two bytes hold cbSize, not the filler.
        if (i == 16 || i == 17)
            continue;
        // Behind the copied part the old content must survive: with cbSize 10, offsets 0 to 27
        // change and 28 onwards stay.
        ASSERT_EQ(format.Buffer()[i], i < GetParam().copied ? 0xAB : before[i]) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, AssignPWaveFormatEx,
                         testing::Values(TAssignCase{0, 18}, TAssignCase{10, 28}, TAssignCase{494, 512},
                                         TAssignCase{495, 0}));

// Two formats with the same header can therefore compare unequal when leftover bytes differ behind
// it.
TEST(WaveFormat, EqualityIsByteForByteOverTheWholeBuffer)
{
    TdeWaveFormat a, b;
    EXPECT_TRUE(a.IsFormatEqual(b));
    b.GetWaveFormatEx()[300] = 1;  // beyond the extra bytes (cbSize is 0)
    EXPECT_FALSE(a.IsFormatEqual(b));
}

// Another kind of persistent object; its value would show if an assignment had touched it.
class TOtherPersistent : public TdePersistent {
public:
    void AssignTo(TdePersistent&) const override {}
    int value = 7;
};

TEST(WaveFormat, AssignCopiesFromAWaveFormatAndLeavesOtherKindsAlone)
{
    TdeWaveFormat source, dest;
    source.SetSamplesPerSec(48000);
    // A mark in the last byte shows that Assign carries the whole buffer, not just the header and
    // extra bytes.
    source.GetWaveFormatEx()[511] = 9;
    dest.Assign(source);
    EXPECT_TRUE(dest.IsFormatEqual(source));

    TOtherPersistent other;
    EXPECT_NO_THROW(source.AssignTo(other));
    EXPECT_EQ(other.value, 7);
}

TEST(WaveFormat, StreamsAndFilesHoldTheRaw512Bytes)
{
    // The process id keeps test runs that overlap from sharing a file.
    const auto path = std::filesystem::temp_directory_path() / ("tarn-waveformat-" + std::to_string(::getpid()));
    TdeWaveFormat format;
    format.SetSamplesPerSec(44100);
    format.SaveToFile(path.string());
    EXPECT_EQ(std::filesystem::file_size(path), 512u);

    TdeWaveFormat loaded;
    // Makes the object differ from the file, so that equality afterwards proves the load replaced
    // the field.
    loaded.SetChannels(1);
    loaded.LoadFromFile(path.string());
    EXPECT_TRUE(loaded.IsFormatEqual(format));

    // A 100-byte file changes only the first 100 bytes.
    std::vector<char> shortfile(100, 0x11);
    // The temporary stream is closed at the end of this statement, so the bytes are in the file
    // before the load.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(shortfile.data(), 100);
    TdeWaveFormat partly;
    partly.GetWaveFormatEx()[100] = 0x22;
    partly.LoadFromFile(path.string());
    EXPECT_EQ(partly.Buffer()[99], 0x11);
    EXPECT_EQ(partly.Buffer()[100], 0x22);
    std::filesystem::remove(path);

    EXPECT_ANY_THROW(loaded.LoadFromFile(path.string()));
}

TEST(WaveFormat, DescriptionJoinsTagNameAndFormatText)
{
    TFakeConversionDriver driver;
    TdeWaveFormat format;
    EXPECT_EQ(format.Description(), "PCM: 11025 Hz, 8 Bit");
    // The separator belongs to the tag name: without a name it is left out as well.
    format.SetFormatTag(2);  // no tag name, still a text
    EXPECT_EQ(format.Description(), "11025 Hz, 8 Bit");
    format.SetFormatTag(99);  // no format text: nothing at all
    EXPECT_EQ(format.Description(), "");
}

TEST(WaveFormat, FormatToPCMTakesTheSuggestion)
{
    TFakeConversionDriver driver;
    TdeWaveFormat source;
    source.SetFormatTag(2);
    source.SetSamplesPerSec(22050);
    TdeWaveFormat pcm;
    pcm.FormatToPCM(source);
    EXPECT_EQ(pcm.FormatTag(), 1);
    EXPECT_EQ(pcm.SamplesPerSec(), 22050u);

    // The suggestion still succeeds but the conversion is refused, and the target keeps its
    // defaults.
    driver.converts = [](const TdeWaveFormat&, const TdeWaveFormat&) { return false; };
    TdeWaveFormat kept;
    try {
        kept.FormatToPCM(source);
        FAIL();
    } catch (const EACMConversionError& e) {
        EXPECT_STREQ(e.what(), "Conversion not possible.");
    }
    EXPECT_TRUE(kept.IsFormatEqual(TdeWaveFormat()));

    // The conversion would still be refused too, yet the message is that of the suggestion's error
    // code, so that error comes first.
    driver.suggests = [](const TdeWaveFormat&, TdeWaveFormat&) { return ACMERR_NOTPOSSIBLE; };
    try {
        kept.FormatToPCM(source);
        FAIL();
    } catch (const EACMConversionError& e) {
        EXPECT_STREQ(e.what(), "The requested operation cannot be performed.");
    }
}

TEST(WaveFormat, CanConvertAsksWithTheQueryFlag)
{
    TFakeConversionDriver driver;
    EXPECT_TRUE(CanConvert(TdeWaveFormat(), pcmformat(48000, 16, 2), false));
    // A query must leave no conversion stream open.
    EXPECT_EQ(driver.openstreams, 0);
    driver.converts = [](const TdeWaveFormat&, const TdeWaveFormat&) { return false; };
    EXPECT_FALSE(CanConvert(TdeWaveFormat(), pcmformat(48000, 16, 2), true));
}

// Takes the place of a dialog: it is installed for its own lifetime, records what it was asked and
// returns a preset answer. It edits the working copy whatever the answer is, so an unchanged
// format after a cancel shows that Choose keeps the edit back unless the chooser succeeds.
class TScriptedChooser : public IdeFormatChooser {
public:
    TScriptedChooser() { installformatchooser(this); }
    ~TScriptedChooser() override { installformatchooser(nullptr); }
    TMMResult choose(const std::string& caption, TWaveFormatBuffer& working, std::uint32_t enumflags) override
    {
        lastcaption = caption;
        lastflags = enumflags;
        // 11025 is 0x2B11; a new low byte at offset 4 makes it 0x2B80.
        working[4] = 0x80;  // 11025 becomes 11136: the chooser's own edit of the working copy
        return answer;
    }
    TMMResult answer = MMSYSERR_NOERROR;
    std::string lastcaption;
    // Starts at a value the test does not expect, so reading 0 proves that choose was called.
    std::uint32_t lastflags = 99;
};

TEST(WaveFormat, ChooseAcceptCancelAndError)
{
    TScriptedChooser chooser;
    TdeWaveFormat format;
    EXPECT_TRUE(format.Choose("Pick"));
    EXPECT_EQ(chooser.lastcaption, "Pick");
    EXPECT_EQ(chooser.lastflags, 0u);
    EXPECT_NE(format.SamplesPerSec(), 11025u);

    TdeWaveFormat cancelled;
    // A cancel is an ordinary false result, while the out-of-memory code below raises, with the
    // text for the code on a second line.
    chooser.answer = ACMERR_CANCELED;
    EXPECT_FALSE(cancelled.Choose("Pick"));
    EXPECT_TRUE(cancelled.IsFormatEqual(TdeWaveFormat()));

    chooser.answer = MMSYSERR_NOMEM;
    try {
        cancelled.Choose("Pick");
        FAIL();
    } catch (const EACMConversionError& e) {
        EXPECT_STREQ(e.what(), "Error selecting format.\r\nThe system is unable to allocate resources.");
    }
    EXPECT_TRUE(cancelled.IsFormatEqual(TdeWaveFormat()));
}

}  // namespace
