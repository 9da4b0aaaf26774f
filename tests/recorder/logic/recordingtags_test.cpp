/*
 * Covers the tags written into a recording. One function builds them from the station, the input
 * and the start time, the other cleans text so that it can stand in a tag.
 */
#include "recorder/logic/recordingtags.h"

#include <gtest/gtest.h>

namespace {

struct TagCase {
    const char* station;
    const char* input;
    const char* title;
    const char* artist;
};

// The station comes before the input in the title, and only a station fills artist and album. With
// neither, the title is the bare time without a leading space. The title stops at the minute,
// while the date goes on to the second and drops the 600 milliseconds.
TEST(RecordingTagsTest, TheStationOrElseTheInputNamesTheRecording)
{
    const CivilTime start{2026, 3, 7, 9, 4, 5, 600};
    const TagCase cases[] = {
        {"", "Monitor of Built-in Audio", "Monitor of Built-in Audio 2026-03-07 09:04", ""},
        {"Radio Ünïcode", "Monitor of Built-in Audio", "Radio Ünïcode 2026-03-07 09:04", "Radio Ünïcode"},
        {"", "", "2026-03-07 09:04", ""},
    };
    for (const TagCase& row : cases) {
        SCOPED_TRACE(row.title);
        const RecordingTags tags = makeRecordingTags(row.station, row.input, start);
        EXPECT_EQ(tags.title, row.title);
        EXPECT_EQ(tags.artist, row.artist);
        EXPECT_EQ(tags.album, row.artist);
        // The input is kept here even when the station has taken its place in the title.
        EXPECT_EQ(tags.inputName, row.input);
        EXPECT_EQ(tags.date, "2026-03-07T09:04:05");
        EXPECT_EQ(tags.encoder, "");
    }
}

}  // namespace

// Other control characters vanish without a trace, but line breaks and tabs turn into spaces,
// which are then trimmed at both ends. The limit counts bytes.
TEST(PlainTagTextTest, KeepsPrintableTextWithinItsLength)
{
    struct Case {
        std::string text;
        std::string plain;
    };
    // One byte over the limit, with the last character across it: cutting at the limit would leave
    // half of it and invalid UTF-8.
    const std::string longName = std::string(longestTagText - 1, 'a') + "é";  // é is two bytes
    // The text with \x01 is in pieces because a hex escape takes in every hex digit after it:
    // \x01b would be a single character.
    const Case cases[] = {
        {"Radio Ünïcode", "Radio Ünïcode"},
        {"a\x01"
         "b\x7f"
         "c",
         "abc"},
        {"\r\nline one\nline two\t", "line one line two"},
        {"   ", ""},
        {std::string(longestTagText + 10, 'x'), std::string(longestTagText, 'x')},
        // Cut before a character that would not fit whole.
        {longName, std::string(longestTagText - 1, 'a')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 20));
        EXPECT_EQ(plainTagText(c.text), c.plain);
    }
}
