/*
 * Checks what becomes of the chapters noted during a recording: they are put in order and cut to
 * its length, written out as a cue sheet, or shortened to fit a place that holds only so many. A
 * chapter is a start, counted in frames from the beginning of the recording, and a title.
 */
#include "recorder/logic/recordingchapters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Chapters = std::vector<RecordingChapter>;

// The end is exclusive: in 200 frames a chapter at 200 is dropped, and with 0 frames even one at
// 0. When two share a start, the one told later replaces the earlier.
TEST(RecordingChaptersTest, TidyKeepsOrderedChaptersWithinTheRecording)
{
    struct Case {
        const char* what;
        Chapters told;
        long long frames;
        Chapters tidy;
    };
    const Case cases[] = {
        {"in order", {{0, "a"}, {100, "b"}}, 200, {{0, "a"}, {100, "b"}}},
        {"out of order", {{100, "b"}, {0, "a"}}, 200, {{0, "a"}, {100, "b"}}},
        {"the last told of one start", {{0, "a"}, {100, "b"}, {100, "c"}}, 200, {{0, "a"}, {100, "c"}}},
        {"none at or past the end", {{0, "a"}, {200, "b"}, {300, "c"}}, 200, {{0, "a"}}},
        {"nothing recorded", {{0, "a"}}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(tidyChapters(c.told, c.frames), c.tidy);
    }
}

// FILE has the bare name, so the sheet works beside the recording wherever the folder goes. A line
// break in a title becomes a space and double quotes become single ones, since either would break
// the quoted field. Index times count 75ths of a second, 640 frames each at 48000 a second: 61
// seconds and 640 frames give 01:01:01.
TEST(RecordingChaptersTest, ACueSheetNamesTheFileInItsFolderAndEachChapter)
{
    RecordingTags tags;
    tags.title = "Radio 1 2026-12-18 02:05";
    tags.artist = "Radio 1";
    const std::string sheet =
        makeCueSheet("/home/user/Music/rec.wma", tags, {{0, "First"}, {61 * 48000 + 640, "Line\nbreak \"x\""}});
    EXPECT_EQ(sheet,
              "PERFORMER \"Radio 1\"\r\n"
              "TITLE \"Radio 1 2026-12-18 02:05\"\r\n"
              "FILE \"rec.wma\" WAVE\r\n"
              "  TRACK 01 AUDIO\r\n"
              "    TITLE \"First\"\r\n"
              "    INDEX 01 00:00:00\r\n"
              "  TRACK 02 AUDIO\r\n"
              "    TITLE \"Line break 'x'\"\r\n"
              "    INDEX 01 01:01:01\r\n");
}

// The note takes a place itself, so one more chapter gives way to it. With room for three, a and b
// stay and the note starts at 20, where c was, counting c, d and e. Without room for the note the
// list is empty.
TEST(RecordingChaptersTest, ChaptersBeyondTheRoomAreSaidToBeLeftOut)
{
    const Chapters five = {{0, "a"}, {10, "b"}, {20, "c"}, {30, "d"}, {40, "e"}};
    struct Case {
        const char* what;
        std::size_t room;  // chapters a list may hold
        Chapters listed;
    };
    const Case cases[] = {
        {"all fit", 5, five},
        {"room for three", 3, {{0, "a"}, {10, "b"}, {20, "(3 more titles not listed)"}}},
        {"room for one", 1, {{0, "(5 more titles not listed)"}}},
        {"room for four", 4, {{0, "a"}, {10, "b"}, {20, "c"}, {30, "(2 more titles not listed)"}}},
        {"no room", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(chaptersWithinRoom(five, [&](const Chapters& list) { return list.size() <= c.room; }), c.listed);
    }
    // Asked directly, as the limits above never leave out exactly one title.
    EXPECT_EQ(titlesNotListed(1), "(1 more title not listed)");
}

}  // namespace
