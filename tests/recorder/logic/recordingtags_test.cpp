#include "recorder/logic/recordingtags.h"

#include <gtest/gtest.h>

namespace {

struct TagCase {
    const char* station;
    const char* input;
    const char* title;
    const char* artist;
};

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
        EXPECT_EQ(tags.inputName, row.input);
        EXPECT_EQ(tags.date, "2026-03-07T09:04:05");
        EXPECT_EQ(tags.encoder, "");
    }
}

}  // namespace
