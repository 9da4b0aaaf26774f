/*
 * Pins down the small pure functions behind the recorder window: file names, elapsed time, window
 * position, the choice of an input device and the wording of status lines. Each function gets
 * plain values and its result is compared with a literal, so no sound server, window or disk is
 * needed. Larger groups of cases are tables, run either by a loop or by a parameterised suite
 * whose struct holds the input beside the expected result. The input device cases share the source
 * type, whose fields are name and description, and follow a choice from the dialog's result
 * through start-up to the list of current sources.
 */
#include "common/tdatetime.h"
#include "recorder/logic/filenames.h"
#include "recorder/logic/inputdevices.h"
#include "recorder/logic/statustexts.h"
#include "common/windowplacement.h"

#include <gtest/gtest.h>

#include <set>

// The stamp has dashes in place of colons and pads every field to its full width, as 3:04:05
// becoming 03-04-05 shows.
TEST(FileNames, StampOfTheStart)
{
    // The 400 milliseconds must vanish, not round or show: the name ends at second 09.
    const double start = encodeDateTime({2014, 6, 25, 14, 5, 9, 400});
    EXPECT_EQ(makefilename("/home/u/TBAR audio recordings", start, "mp3"),
              "/home/u/TBAR audio recordings/Audio 2014-06-25 14-05-09.mp3");
    // A folder that already ends in a slash gets no second one.
    EXPECT_EQ(makefilename("/r/", encodeDateTime({2026, 1, 2, 3, 4, 5, 0}), "ogg"), "/r/Audio 2026-01-02 03-04-05.ogg");
}

// The first duplicate is number 2, since the plain name counts as the first. The search goes on
// past each taken number: with the plain name, (2) and (3) present the result is (4). The number
// goes before the extension, or at the end where the file name has none.
TEST(FileNames, AnExistingNameGetsTheNextFreeNumber)
{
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
        // Stands in for the disk: a path exists when the row's set holds it, so no file is
        // created.
        const auto exists = [&row](const std::string& path) { return row.existing.count(path) > 0; };
        EXPECT_EQ(uniquefilename(row.name, exists), row.expected);
    }
}

// Counts at 48000 frames a second and drops the unfinished second. One frame short of a minute is
// 2879999 frames and still shows 59 seconds; the next frame turns the minute.
TEST(FileNames, RecordedTimeOfFrames)
{
    EXPECT_EQ(formatframes(0), "00:00:00");
    EXPECT_EQ(formatframes(48000 * 60 - 1), "00:00:59");
    EXPECT_EQ(formatframes(48000 * 60), "00:01:00");
    // 90061 seconds are 25:01:01, and the hours wrap to 01. The product is 4322928000 frames,
    // beyond a 32-bit int, so the LL suffix keeps the multiplication in 64 bits.
    EXPECT_EQ(formatframes(48000LL * (25 * 3600 + 61)), "01:01:01");
}

// One span of time with its two readings: the clock text, which wraps after a day, and the whole
// seconds, which do not.
struct TElapsedCase {
    double seconds;
    std::string text;
    long long whole;
};

class ElapsedTest : public testing::TestWithParam<TElapsedCase> {};

TEST_P(ElapsedTest, ShowsHoursModulo24)
{
    // The functions take a fraction of a day, so the seconds are divided by 86400. For 3723
    // seconds that is about 0.0431, which a double can't hold exactly; the result must still come
    // back as 3723 and not a second less.
    const double elapsed = GetParam().seconds / 86400.0;
    EXPECT_EQ(formatelapsed(elapsed), GetParam().text);
    EXPECT_EQ(elapsedseconds(elapsed), GetParam().whole);
}

// 59.4 seconds lose their fraction in both readings. At 25 hours the two part: the text is
// 01:00:00 while the count stays 90000. 86399 is the last second before the wrap.
INSTANTIATE_TEST_SUITE_P(Spans, ElapsedTest,
                         testing::Values(TElapsedCase{0, "00:00:00", 0}, TElapsedCase{59.4, "00:00:59", 59},
                                         TElapsedCase{3723, "01:02:03", 3723},
                                         TElapsedCase{25 * 3600, "01:00:00", 90000},
                                         TElapsedCase{86399, "23:59:59", 86399}));

TEST(WindowPlacement, CentresWithIntegerDivision)
{
    // Both halves are odd and round down: (1280 - 397) / 2 is 441 and (1024 - 195) / 2 is 414.
    EXPECT_EQ(centredOrigin(1280, 1024, 397, 195), (Point{441, 414}));
}

// A window as left, top, width and height, with the corner it should end up at. Only the position
// is compared.
struct TScreenCase {
    const char* what;
    Bounds window;
    Point kept;
};

class OnScreenTest : public testing::TestWithParam<TScreenCase> {};

TEST_P(OnScreenTest, KeepsTheWholeWindowOnItsScreen)
{
    // A second screen to the right of a first one of 1280 x 1024.
    const Bounds kept = keepWithin(GetParam().window, {1280, 0, 1920, 1080});
    EXPECT_EQ((Point{kept.left, kept.top}), GetParam().kept) << GetParam().what;
}

// The furthest corner that still fits is 1280 + 1920 - 391 = 2809 across and 1080 - 190 = 890
// down, and that corner itself is allowed. A window larger than the screen can't satisfy both
// edges: its right limit would be 1280 + 1920 - 2500 = 700, left of the screen, so the left and
// top edges win and it lands on 1280, 0.
INSTANTIATE_TEST_SUITE_P(Moves, OnScreenTest,
                         testing::Values(TScreenCase{"inside stays", {1400, 100, 391, 190}, {1400, 100}},
                                         TScreenCase{"touching the corner stays", {2809, 890, 391, 190}, {2809, 890}},
                                         TScreenCase{"past the right edge", {3000, 100, 391, 190}, {2809, 100}},
                                         TScreenCase{"past the bottom edge", {1400, 1000, 391, 190}, {1400, 890}},
                                         TScreenCase{"off the left and the top", {930, -60, 391, 190}, {1280, 0}},
                                         TScreenCase{"far off both", {-5000, 9000, 391, 190}, {1280, 890}},
                                         TScreenCase{"larger than the screen", {1000, -50, 2500, 1500}, {1280, 0}}));

// The comparison is exact, case included, so "mic" finds row 3 and passes over "Mic" in row 0. Of
// two equal names the lower row is given, and a name that isn't there gives no row instead of an
// error.
TEST(InputDevices, FindsTheFirstExactName)
{
    const std::vector<std::string> names{"Mic", "Line", "Line", "mic"};
    EXPECT_EQ(finddevice(names, "Line"), 1);
    EXPECT_EQ(finddevice(names, "mic"), 3);
    EXPECT_EQ(finddevice(names, "MIC"), std::nullopt);
    EXPECT_EQ(finddevice(names, "Gone"), std::nullopt);
}

// Which row the dialog selects when it opens. With several devices an empty or unknown name falls
// back to row 0, but with a single device it selects nothing, and an empty list has no row at all.
// Of equal names the last is taken, unlike finddevice, which takes the first.
TEST(InputDevices, InitialRow)
{
    const std::vector<std::string> two{"A", "B", "C", "B"};
    EXPECT_EQ(initialrow(two, ""), 0);
    EXPECT_EQ(initialrow(two, "C"), 2);
    EXPECT_EQ(initialrow(two, "B"), 3);  // the last of the same name
    EXPECT_EQ(initialrow(two, "Gone"), 0);
    EXPECT_EQ(initialrow({"Only"}, ""), std::nullopt);
    EXPECT_EQ(initialrow({"Only"}, "Only"), 0);
    EXPECT_EQ(initialrow({}, "x"), std::nullopt);
}

// The dialog's result carries the chosen row as 100 plus its index, with 99 for OK without a row.
// choicefor undoes that against the list that was shown.
TEST(InputDevices, DialogResults)
{
    EXPECT_EQ(okresult(0), 100);
    EXPECT_EQ(okresult(2), 102);
    EXPECT_EQ(okresult(std::nullopt), 99);

    // With two rows only 100 and 101 name a device. 105 would be row 5, past the end, and must
    // give no choice instead of reading beyond the list.
    const std::vector<TCaptureSource> shown{{"a", "A"}, {"b", "B"}};
    EXPECT_FALSE(choicefor(dialogcancel, shown));
    EXPECT_FALSE(choicefor(99, shown));  // OK with no row names no device
    EXPECT_FALSE(choicefor(105, shown));
    EXPECT_EQ(choicefor(101, shown), (TCaptureSource{"b", "B"}));
}

// Turns the saved description, the one thing kept between runs, into a source. A match also fills
// in the name; of two sources called "Tone" the first is taken. An empty description stands for
// the default input.
TEST(InputDevices, ChoiceAtStartUp)
{
    const std::vector<TCaptureSource> current{{"mic", "Microphone"}, {"sine", "Tone"}, {"sine2", "Tone"}};
    EXPECT_EQ(choiceatstartup(current, ""), TCaptureSource{});
    EXPECT_EQ(choiceatstartup(current, "Tone"), (TCaptureSource{"sine", "Tone"}));
    // Case matters; a description not listed is kept, never swapped for the default input.
    EXPECT_EQ(choiceatstartup(current, "tone"), (TCaptureSource{"", "tone"}));
    EXPECT_EQ(choiceatstartup(current, "Gone"), (TCaptureSource{"", "Gone"}));
    // No server to ask yet: the saved description waits to be found.
    EXPECT_EQ(choiceatstartup({}, "Tone"), (TCaptureSource{"", "Tone"}));
}

// A chosen source against the list of the moment: the description to report as missing, if there
// is one, and the text of the input label that goes with it.
struct MissingSourceCase {
    const char* what;
    std::vector<TCaptureSource> current;
    TCaptureSource chosen;
    std::optional<std::string> missing;
    const char* label;
};

class MissingSourceTest : public testing::TestWithParam<MissingSourceCase> {};

TEST_P(MissingSourceTest, NamesTheChosenSourceOnlyWhenTheServerListsOthers)
{
    const MissingSourceCase& c = GetParam();
    EXPECT_EQ(missingSource(c.current, c.chosen), c.missing) << c.what;
    // The flag comes from the expected value, not from what missingSource returned, so the label
    // is checked on its own even when the line above fails.
    EXPECT_EQ(inputLabelText(c.chosen, c.missing.has_value()), c.label) << c.what;
}

const std::vector<TCaptureSource> listedNow{{"mic", "Microphone"}, {"sine", "Tone"}};

// A choice with an empty name is looked up by its description alone. An empty list means nothing
// could be asked, so it reports nothing missing and the label keeps the plain description; only a
// list with other sources in it proves the chosen one gone.
INSTANTIATE_TEST_SUITE_P(
    Choices, MissingSourceTest,
    testing::Values(
        MissingSourceCase{"the default input", listedNow, {}, std::nullopt, "Default input"},
        MissingSourceCase{"listed", listedNow, {"sine", "Tone"}, std::nullopt, "Tone"},
        MissingSourceCase{"saved description listed", listedNow, {"", "Tone"}, std::nullopt, "Tone"},
        MissingSourceCase{"unplugged", listedNow, {"usb", "USB radio"}, "USB radio", "USB radio (not available)"},
        MissingSourceCase{"renamed", listedNow, {"", "Old name"}, "Old name", "Old name (not available)"},
        MissingSourceCase{"no server to ask", {}, {"", "Tone"}, std::nullopt, "Tone"}));

// A remembered choice and the source to open for it; an empty optional means the choice can't be
// found now.
struct TResolveCase {
    const char* what;
    TCaptureSource chosen;
    std::optional<TCaptureSource> resolved;
};

class ResolveSourceTest : public testing::TestWithParam<TResolveCase> {};

TEST_P(ResolveSourceTest, FindsTheChosenSourceInTheCurrentList)
{
    const std::vector<TCaptureSource> current{{"low.monitor", "Monitor of Low"},
                                              {"high.monitor", "Monitor of High"},
                                              {"usb-2", "USB microphone"}};
    EXPECT_EQ(resolvesource(current, GetParam().chosen), GetParam().resolved) << GetParam().what;
}

// The name is tried first and the description second. "low.monitor" with an old description still
// resolves and returns the current text, while "usb-1", no longer listed, is found again as
// "usb-2" through its description. The default resolves to itself without a look at the list.
INSTANTIATE_TEST_SUITE_P(
    Choices, ResolveSourceTest,
    testing::Values(
        TResolveCase{"the default needs no list", {}, TCaptureSource{}},
        TResolveCase{"by name", {"high.monitor", "Monitor of High"}, TCaptureSource{"high.monitor", "Monitor of High"}},
        TResolveCase{"name wins over a changed description",
                     {"low.monitor", "Old text"},
                     TCaptureSource{"low.monitor", "Monitor of Low"}},
        TResolveCase{"back under another name", {"usb-1", "USB microphone"}, TCaptureSource{"usb-2", "USB microphone"}},
        TResolveCase{"saved description only",
                     {"", "Monitor of High"},
                     TCaptureSource{"high.monitor", "Monitor of High"}},
        TResolveCase{"gone", {"bt", "Headset"}, std::nullopt}));

// The part after the last colon and space moves to the front, where a short line still shows it.
// Text without that separator, or with nothing after it, comes back unchanged, and so does empty
// text.
TEST(StatusTexts, ErrorLineShowsTheReasonFirst)
{
    EXPECT_EQ(errorline("Could not create \"/home/u/Audio 1.mp3\": Read-only file system"),
              "Read-only file system - Could not create \"/home/u/Audio 1.mp3\"");
    // The reason follows the last separator, whatever the path holds.
    EXPECT_EQ(errorline("Could not write \"/a: b/c.ogg\": No space left on device"),
              "No space left on device - Could not write \"/a: b/c.ogg\"");
    EXPECT_EQ(errorline("The WMA encoder is missing"), "The WMA encoder is missing");
    EXPECT_EQ(errorline("Trailing: "), "Trailing: ");
    EXPECT_EQ(errorline(""), "");
}

// The count picks the singular or plural: 1 time, 3 times.
TEST(StatusTexts, LostSound)
{
    EXPECT_EQ(lostsoundtext(1), "Lost: 1");
    EXPECT_EQ(lostsoundhint(1), "Sound was lost 1 time: the recording could not keep up with the input");
    EXPECT_EQ(lostsoundhint(3), "Sound was lost 3 times: the recording could not keep up with the input");
}
