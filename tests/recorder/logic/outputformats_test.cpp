/*
 * Holds the table of output formats to its contract: which number stands for which format in the
 * stored settings, the order of the formats, their extensions, labels and buttons, and the
 * bitrates of each quality. The lookups by stored value, by id and by index are all run against
 * the one list from recorderOutputFormats, so a new or moved entry shows up here first.
 */
#include "recorder/logic/outputformats.h"
#include "recorder/outputformats.h"

#include <gtest/gtest.h>

namespace {

struct StoredCase {
    const char* stored;
    TSaveAsType format;
};

class StoredFormatTest : public testing::TestWithParam<StoredCase> {};

// A stored SaveAsType names its format; anything else is MP3, never another format.
TEST_P(StoredFormatTest, ReadsThroughTheTable)
{
    EXPECT_EQ(formatForStoredValue(recorderOutputFormats(), GetParam().stored).id, GetParam().format);
}

// The whole text has to match, it isn't parsed as a number: "01" and " 1" would both read as 1 but
// fall back to MP3, as do numbers that no format has.
INSTANTIATE_TEST_SUITE_P(Values, StoredFormatTest,
                         testing::Values(StoredCase{"0", TSaveAsType::mp3}, StoredCase{"1", TSaveAsType::wma},
                                         StoredCase{"2", TSaveAsType::ogg}, StoredCase{"3", TSaveAsType::mp3},
                                         StoredCase{"5", TSaveAsType::mp3}, StoredCase{"-1", TSaveAsType::mp3},
                                         StoredCase{"01", TSaveAsType::mp3}, StoredCase{" 1", TSaveAsType::mp3},
                                         StoredCase{"ogg", TSaveAsType::mp3}, StoredCase{"", TSaveAsType::mp3}));

TEST(OutputFormats, EachFormatIsStoredAsItsNumberAndReadBack)
{
    // Goes through the list itself, so an added format is covered without a change here.
    for (const OutputFormat& format : recorderOutputFormats())
        EXPECT_EQ(formatForStoredValue(recorderOutputFormats(), storedValueOf(format.id)).id, format.id);
    // The numbers are fixed as well, since the loop above would still pass if two formats swapped
    // theirs, and settings already stored would then name the wrong one.
    EXPECT_EQ(storedValueOf(TSaveAsType::mp3), "0");
    EXPECT_EQ(storedValueOf(TSaveAsType::wma), "1");
    EXPECT_EQ(storedValueOf(TSaveAsType::ogg), "2");
}

TEST(OutputFormats, TheButtonsInTheirOrderWithTheirFiles)
{
    // Listed in the order the list must have; the rows are compared by position.
    const struct {
        TSaveAsType id;
        const char* extension;
        const char* label;
        const char* button;
    } table[] = {{TSaveAsType::mp3, "mp3", "MP3", "mp3rb"},
                 {TSaveAsType::wma, "wma", "WMA", "wmarb"},
                 {TSaveAsType::ogg, "ogg", "OGG", "oggrb"}};
    const auto formats = recorderOutputFormats();
    // Ends the test on a different length, because the loop indexes both tables with the same
    // counter.
    ASSERT_EQ(formats.size(), std::size(table));
    for (std::size_t i = 0; i < formats.size(); ++i) {
        EXPECT_EQ(formats[i].id, table[i].id);
        EXPECT_EQ(formats[i].extension, table[i].extension);
        EXPECT_EQ(formats[i].label, table[i].label);
        EXPECT_EQ(formats[i].buttonName, table[i].button);
        // A format without a writer could be chosen but not recorded.
        EXPECT_TRUE(formats[i].makeWriter);
        EXPECT_EQ(formatIndex(formats, table[i].id), i);
    }
}

TEST(OutputFormats, Qualities)
{
    // For OGG a bitrate of 0 leaves the rate to the quality figure, 0.2 or 0.5. Excellent sets
    // 192000 instead, so its 0.2 has no effect.
    const struct {
        TQuality quality;
        int mp3, wma, ogg;
        float oggquality;  // used only while the nominal bitrate is automatic
    } table[] = {{TQuality::low, 32, 32, 0, 0.2f},
                 {TQuality::high, 160, 192, 0, 0.5f},
                 {TQuality::excellent, 224, 224, 192000, 0.2f}};
    const auto formats = recorderOutputFormats();
    for (const auto& row : table) {
        // The quality's own number is the index into the format's array, so the order of the enum
        // and of the array must stay the same.
        const auto q = static_cast<std::size_t>(row.quality);
        EXPECT_EQ(formatOf(formats, TSaveAsType::mp3).qualities[q].bitrate, row.mp3);
        EXPECT_EQ(formatOf(formats, TSaveAsType::wma).qualities[q].bitrate, row.wma);
        EXPECT_EQ(formatOf(formats, TSaveAsType::ogg).qualities[q].bitrate, row.ogg);
        EXPECT_FLOAT_EQ(formatOf(formats, TSaveAsType::ogg).qualities[q].vorbisQuality, row.oggquality);
    }
}

}  // namespace
