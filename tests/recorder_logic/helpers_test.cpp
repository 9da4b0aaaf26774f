/*
 * Checks the recorder's small calculations: file names, times, bitrates, window positions and
 * device rows. The functions get plain values, and the file name test passes its own check for
 * existing files, so no window, device or disk is involved. Most cases sit in tables or parameter
 * lists, where a new case is one more row.
 */
#include "common/tdatetime.h"
#include "recorder/logic/filenames.h"
#include "recorder/logic/inputdevices.h"
#include "recorder/logic/quality.h"
#include "recorder/logic/windowplacement.h"

#include <gtest/gtest.h>

#include <set>

TEST(FileNames, StampOfTheStart)
{
    // The 400 milliseconds must not show in the name, which ends at the second.
    const double start = encodedatetime({2014, 6, 25, 14, 5, 9, 400});
    EXPECT_EQ(makefilename("/home/u/TBAR audio recordings", start, "mp3"),
              "/home/u/TBAR audio recordings/Audio 2014-06-25 14-05-09.mp3");
    // A folder that already ends in a slash gets no second one, and single digits are padded to
    // two.
    EXPECT_EQ(makefilename("/r/", encodedatetime({2026, 1, 2, 3, 4, 5, 0}), "ogg"), "/r/Audio 2026-01-02 03-04-05.ogg");
}

TEST(FileNames, AnExistingNameGetsTheNextFreeNumber)
{
    // The number goes before the extension and starts at 2, so with the plain name, (2) and (3)
    // taken the result is (4).
    const struct {
        std::set<std::string> existing;
        const char* name;
        const char* expected;
    } table[] = {
        {{}, "/r/Audio 1.mp3", "/r/Audio 1.mp3"},
        {{"/r/Audio 1.mp3"}, "/r/Audio 1.mp3", "/r/Audio 1 (2).mp3"},
        {{"/r/Audio 1.mp3", "/r/Audio 1 (2).mp3", "/r/Audio 1 (3).mp3"}, "/r/Audio 1.mp3", "/r/Audio 1 (4).mp3"},
        {{"/r.d/Audio"}, "/r.d/Audio", "/r.d/Audio (2)"},  // a dot in the folder is no extension
    };
    for (const auto& row : table) {
        const auto exists = [&row](const std::string& path) { return row.existing.count(path) > 0; };
        EXPECT_EQ(uniquefilename(row.name, exists), row.expected);
    }
}

TEST(FileNames, RecordedTimeOfFrames)
{
    EXPECT_EQ(formatframes(0), "00:00:00");
    // At 48000 frames a second this is one frame short of a minute, and the unfinished second is
    // dropped.
    EXPECT_EQ(formatframes(48000 * 60 - 1), "00:00:59");
    EXPECT_EQ(formatframes(48000 * 60), "00:01:00");
    // 25 hours and 61 seconds are 90061 seconds; less 24 hours, 3661 remain, shown as 01:01:01.
    // The LL is needed because the product, 4322928000, does not fit in a 32-bit int.
    EXPECT_EQ(formatframes(48000LL * (25 * 3600 + 61)), "01:01:01");
}

// The text wraps after a day but the whole seconds do not: 25 hours give "01:00:00" and 90000.
struct TElapsedCase {
    double seconds;
    std::string text;
    long long whole;
};

class ElapsedTest : public testing::TestWithParam<TElapsedCase> {};

TEST_P(ElapsedTest, ShowsHoursModulo24)
{
    // Elapsed time is passed in days. A quotient such as 3723 / 86400 has no exact double, yet the
    // full second must come back.
    const double elapsed = GetParam().seconds / 86400.0;
    EXPECT_EQ(formatelapsed(elapsed), GetParam().text);
    EXPECT_EQ(elapsedseconds(elapsed), GetParam().whole);
}

INSTANTIATE_TEST_SUITE_P(Spans, ElapsedTest,
                         testing::Values(TElapsedCase{0, "00:00:00", 0}, TElapsedCase{59.4, "00:00:59", 59},
                                         TElapsedCase{3723, "01:02:03", 3723},
                                         TElapsedCase{25 * 3600, "01:00:00", 90000},
                                         TElapsedCase{86399, "23:59:59", 86399}));

TEST(Quality, Table)
{
    const struct {
        TQuality quality;
        int mp3, wma, ogg;
        float oggquality;  // used only while the nominal bitrate is automatic
    } table[] = {{TQuality::low, 32, 32, 0, 0.2f},
                 {TQuality::high, 160, 192, 0, 0.5f},
                 {TQuality::excellent, 224, 224, 192000, 0.2f}};
    for (const auto& row : table) {
        const TEncoderQuality q = qualityfor(row.quality);
        EXPECT_EQ(q.mp3bitrate, row.mp3);
        EXPECT_EQ(q.wmabitrate, row.wma);
        EXPECT_EQ(q.oggnominal, row.ogg);
        EXPECT_FLOAT_EQ(q.oggquality, row.oggquality);
    }
}

TEST(WindowPlacement, CentresWithIntegerDivision)
{
    // (1280 - 397) / 2 is 441.5 and (1024 - 195) / 2 is 414.5; both lose the half.
    EXPECT_EQ(centredposition(1280, 1024, 397, 195), (TWindowPoint{441, 414}));
}

struct TScreenCase {
    TWindowPoint moved, kept;
};

class OnScreenTest : public testing::TestWithParam<TScreenCase> {};

// An x up to 1180 is kept and a larger one becomes 1200, while a y above 944 becomes 944. Negative
// positions stay as they are.
TEST_P(OnScreenTest, PullsBackRightAndBottomOnly)
{
    EXPECT_EQ(keeponscreen(GetParam().moved, 1280, 1024), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(Moves, OnScreenTest,
                         testing::Values(TScreenCase{{100, 100}, {100, 100}}, TScreenCase{{1180, 944}, {1180, 944}},
                                         TScreenCase{{1181, 100}, {1200, 100}}, TScreenCase{{100, 945}, {100, 944}},
                                         TScreenCase{{1500, 2000}, {1200, 944}},
                                         TScreenCase{{-500, -300}, {-500, -300}}));

TEST(InputDevices, FindsTheFirstExactName)
{
    const std::vector<std::string> names{"Mic", "Line", "Line", "mic"};
    EXPECT_EQ(finddevice(names, "Line"), 1);
    EXPECT_EQ(finddevice(names, "mic"), 3);
    EXPECT_EQ(finddevice(names, "MIC"), std::nullopt);
    EXPECT_EQ(finddevice(names, "Gone"), std::nullopt);
}

TEST(InputDevices, InitialRow)
{
    // Among equal names the last row wins, unlike finddevice, which takes the first. An empty or
    // unknown name falls back to row 0 here, but a single device with no name asked for gives no
    // row.
    const std::vector<std::string> two{"A", "B", "C", "B"};
    EXPECT_EQ(initialrow(two, ""), 0);
    EXPECT_EQ(initialrow(two, "C"), 2);
    EXPECT_EQ(initialrow(two, "B"), 3);  // the last of the same name
    EXPECT_EQ(initialrow(two, "Gone"), 0);
    EXPECT_EQ(initialrow({"Only"}, ""), std::nullopt);
    EXPECT_EQ(initialrow({"Only"}, "Only"), 0);
    EXPECT_EQ(initialrow({}, "x"), std::nullopt);
}

TEST(InputDevices, DialogResults)
{
    // The result is 100 plus the row, and 99 stands for OK without a row. Going back, 101 gives
    // index 1, and 105 gives index 5 with an empty name because only two devices are listed.
    EXPECT_EQ(okresult(0), 100);
    EXPECT_EQ(okresult(2), 102);
    EXPECT_EQ(okresult(std::nullopt), 99);

    const std::vector<std::string> startup{"A", "B"};
    EXPECT_FALSE(choicefor(dialogcancel, startup));
    EXPECT_FALSE(choicefor(99, startup));  // OK with no row names no device
    const auto b = choicefor(101, startup);
    // Ends the test here if there is no choice, since the next lines dereference it.
    ASSERT_TRUE(b);
    EXPECT_EQ(b->index, 1);
    EXPECT_EQ(b->devicename, "B");
    const auto beyond = choicefor(105, startup);
    ASSERT_TRUE(beyond);
    EXPECT_EQ(beyond->index, 5);
    EXPECT_EQ(beyond->devicename, "");
}
