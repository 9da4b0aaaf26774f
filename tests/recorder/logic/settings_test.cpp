/*
 * Reads and writes the recorder's settings through a fake store, a map from key to text that also
 * logs the order of writes and can play a missing or unwritable key. Everything is stored as text,
 * so most cases ask what a malformed, empty or absent value turns into. Reading needs the list of
 * output formats as well, as that decides which stored numbers are formats.
 */
#include "recorder/logic/recordersettings.h"
#include "recorder/outputformats.h"

#include "tests/support/fakesettingsstore.h"

#include <gtest/gtest.h>

// One text put under both keys, with the format and the quality it should give; an empty optional
// leaves both keys out.
struct TChoiceCase {
    std::optional<std::string> stored;
    TSaveAsType saveastype;
    TQuality quality;
};

class ChoiceTest : public testing::TestWithParam<TChoiceCase> {};

TEST_P(ChoiceTest, ReadsTheButtons)
{
    TFakeSettingsStore store;
    if (GetParam().stored) {
        store.values["SaveAsType"] = *GetParam().stored;
        store.values["Quality"] = *GetParam().stored;
    }
    TRecorderSettings settings;
    readsettings(store, settings, recorderOutputFormats());
    EXPECT_EQ(settings.saveastype, GetParam().saveastype);
    EXPECT_EQ(settings.quality, GetParam().quality);
}

// The two keys treat bad values differently. "5" isn't a format and gives MP3, but as a quality it
// gives excellent, the highest. Empty or absent text gives MP3 and high.
INSTANTIATE_TEST_SUITE_P(Values, ChoiceTest,
                         testing::Values(TChoiceCase{"0", TSaveAsType::mp3, TQuality::low},
                                         TChoiceCase{"1", TSaveAsType::wma, TQuality::high},
                                         TChoiceCase{"2", TSaveAsType::ogg, TQuality::excellent},
                                         TChoiceCase{"5", TSaveAsType::mp3, TQuality::excellent},
                                         TChoiceCase{"", TSaveAsType::mp3, TQuality::high},
                                         TChoiceCase{std::nullopt, TSaveAsType::mp3, TQuality::high}));

struct TEdgeCase {
    std::optional<std::string> left, top;
    std::optional<int> expectedleft, expectedtop;
};

class EdgeTest : public testing::TestWithParam<TEdgeCase> {};

// Left is read before Top, and the outcome of the first decides whether the second is read at all.
TEST_P(EdgeTest, ReadsLeftThenTop)
{
    TFakeSettingsStore store;
    if (GetParam().left)
        store.values["Left"] = *GetParam().left;
    if (GetParam().top)
        store.values["Top"] = *GetParam().top;
    TRecorderSettings settings;
    readsettings(store, settings, recorderOutputFormats());
    EXPECT_EQ(settings.left, GetParam().expectedleft);
    EXPECT_EQ(settings.top, GetParam().expectedtop);
}

// A Left that is no number ends the reading, so a good Top of 300 is left out too. An empty Left
// only leaves itself unset and Top still comes through. A bad Top doesn't undo a good Left, and
// negative positions are valid.
INSTANTIATE_TEST_SUITE_P(Values, EdgeTest,
                         testing::Values(TEdgeCase{"10", "20", 10, 20},
                                         TEdgeCase{"x", "300", std::nullopt, std::nullopt},
                                         TEdgeCase{"10", "y", 10, std::nullopt},
                                         TEdgeCase{"", "300", std::nullopt, 300},
                                         TEdgeCase{std::nullopt, std::nullopt, std::nullopt, std::nullopt},
                                         TEdgeCase{"-40", "-5", -40, -5}));

// With the key marked absent, even a value held by the store must not get through: the format
// stays MP3 despite the "1", and a field set beforehand keeps its content.
TEST(RecorderSettings, MissingKeyChangesNothing)
{
    TFakeSettingsStore store;
    store.present = false;
    store.values["SaveAsType"] = "1";
    TRecorderSettings settings;
    settings.devicename = "kept";
    readsettings(store, settings, recorderOutputFormats());
    EXPECT_EQ(settings.saveastype, TSaveAsType::mp3);
    EXPECT_EQ(settings.devicename, "kept");
}

TEST(RecorderSettings, ReadsTheDeviceName)
{
    TFakeSettingsStore store;
    store.values["InputDeviceName"] = "Sine source at 440 Hz";
    TRecorderSettings settings;
    readsettings(store, settings, recorderOutputFormats());
    EXPECT_EQ(settings.devicename, "Sine source at 440 Hz");
}

TEST(RecorderSettings, WritesEveryValueAsTextInOrder)
{
    TFakeSettingsStore store;
    // These are in the order of the struct's fields, which isn't the order they are written in.
    TRecorderSettings settings{TSaveAsType::ogg, TQuality::low, "Mic", 12, -3};
    writesettings(store, settings);
    // The log is compared as a whole, so an extra, absent or moved write fails.
    EXPECT_EQ(store.writes, (std::vector<std::string>{"Left", "Top", "InputDeviceName", "SaveAsType", "Quality"}));
    EXPECT_EQ(store.values["Left"], "12");
    EXPECT_EQ(store.values["Top"], "-3");
    EXPECT_EQ(store.values["InputDeviceName"], "Mic");
    EXPECT_EQ(store.values["SaveAsType"], "2");
    EXPECT_EQ(store.values["Quality"], "0");

    // Starts from fresh defaults, MP3 and high, so OGG and low can only have come from the store.
    TRecorderSettings back;
    readsettings(store, back, recorderOutputFormats());
    EXPECT_EQ(back.saveastype, TSaveAsType::ogg);
    EXPECT_EQ(back.quality, TQuality::low);
    EXPECT_EQ(back.left, 12);
}

// A store that can't be written is passed over quietly, without an exception and without a partial
// set of values.
TEST(RecorderSettings, UnwritableKeyWritesNothing)
{
    TFakeSettingsStore store;
    store.writable = false;
    writesettings(store, TRecorderSettings{});
    EXPECT_TRUE(store.values.empty());
}
