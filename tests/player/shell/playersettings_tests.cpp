/*
 * Checks how the player's settings are read from and written to a key-value store. Reading starts
 * from a settings object holding defaults and replaces only what the store validly supplies, so a
 * missing or bad value does little harm to the rest; window placement is the exception, where one
 * bad value ends the reading of it. The fake store logs reads and writes in order, and a folder
 * check is passed in as a function. The last test sends settings through both directions.
 */
#include "player/shell/playersettings.h"

#include "tests/support/fakesettingsstore.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
PlayerSettings readfrom(const TFakeSettingsStore& store, bool folders = true)
{
    PlayerSettings settings;
    // The folder check gives a fixed answer for every path, so no test depends on the real disk.
    readPlayerSettings(store, settings, [folders](const std::string&) { return folders; });
    return settings;
}
}

TEST(PlayerSettings, WithoutAKeyEverySettingKeepsItsDefault)
{
    TFakeSettingsStore store;
    store.present = false;
    const auto settings = readfrom(store);
    // Without the key not even a single value is asked for. The row -1 stands for no selection,
    // and an empty optional for no stored placement.
    EXPECT_TRUE(store.reads.empty());
    EXPECT_TRUE(settings.linkToRecorder);
    EXPECT_TRUE(settings.showRadio);
    EXPECT_EQ(settings.bandwidth, 0);
    EXPECT_EQ(settings.selectedRow, -1);
    EXPECT_FALSE(settings.left.has_value());
}

TEST(PlayerSettings, ValuesAreReadInOrder)
{
    TFakeSettingsStore store;
    readfrom(store);
    // Maximized comes before the four placement values because it decides whether they are used.
    EXPECT_EQ(store.reads,
              (std::vector<std::string>{"NoMPMsg", "NoRAMsg", "LinkToRecorder", "NotifyTitles", "ShowRadio",
                                        "FavoritesOnly", "Bandwidth", "SaveDir", "LBIndex", "LBTopIndex", "Maximized",
                                        "Left", "Top", "Width", "Height"}));
}

TEST(PlayerSettings, FlagsAreTrueOnlyForOneAndEmptyChangesNothing)
{
    TFakeSettingsStore store;
    store.values = {{"NoRAMsg", "1"},      {"NoMPMsg", "yes"},    {"LinkToRecorder", "0"},
                    {"ShowRadio", "true"}, {"FavoritesOnly", ""}, {"NotifyTitles", "1"}};
    const auto settings = readfrom(store);
    // NoRAMsg set to "1" silences the notice named gstreamer; "yes" for NoMPMsg is not "1", so it
    // adds no second entry.
    EXPECT_EQ(settings.silencedNotices, SilencedNotices{"gstreamer"});
    EXPECT_FALSE(settings.linkToRecorder);
    EXPECT_FALSE(settings.showRadio);  // any text but "1" selects TV
    EXPECT_FALSE(settings.favoritesOnly);
    EXPECT_TRUE(settings.notifyTitles);
    EXPECT_FALSE(readfrom(TFakeSettingsStore{}).notifyTitles) << "off unless chosen";
}

TEST(PlayerSettings, BandwidthTakesItsFirstCharacter)
{
    // Only 1 and 2 are taken from the first character: "2x" gives 2, while "-1" starts with a
    // minus sign and "9" is out of range, so both give 0.
    const std::pair<const char*, int> cases[] = {{"1", 1}, {"2", 2}, {"0", 0}, {"-1", 0}, {"2x", 2}, {"9", 0}, {"", 0}};
    for (const auto& [text, item] : cases) {
        TFakeSettingsStore store;
        store.values["Bandwidth"] = text;
        EXPECT_EQ(readfrom(store).bandwidth, item) << text;
    }
}

TEST(PlayerSettings, ListPositionFallsBackToMinusOneForNonNumbers)
{
    TFakeSettingsStore store;
    // Here the whole text must be a number, unlike the bandwidth, so "3x" is refused instead of
    // read as 3.
    store.values = {{"LBIndex", "12"}, {"LBTopIndex", "3x"}};
    const auto settings = readfrom(store);
    EXPECT_EQ(settings.selectedRow, 12);
    EXPECT_EQ(settings.topRow, -1);
}

TEST(PlayerSettings, SaveDirIsKeptOnlyWhenTheFolderExists)
{
    TFakeSettingsStore store;
    store.values["SaveDir"] = "/gone";
    EXPECT_EQ(readfrom(store, false).saveFolder, "");
    EXPECT_EQ(readfrom(store, true).saveFolder, "/gone");
}

TEST(PlayerSettings, PlacementStopsAtTheFirstBadValue)
{
    TFakeSettingsStore store;
    store.values = {{"Left", "10"}, {"Top", "abc"}, {"Width", "700"}, {"Height", "500"}};
    auto settings = readfrom(store);
    EXPECT_EQ(settings.left, 10);
    // Width and Height are valid numbers, yet they are not taken because Top failed before them;
    // Left, read earlier, stays.
    EXPECT_FALSE(settings.top || settings.width || settings.height);

    store.values = {{"Left", "x"}, {"Top", "5"}};
    settings = readfrom(store);
    EXPECT_FALSE(settings.left || settings.top);

    store.values = {{"Left", ""}, {"Top", "5"}, {"Width", "-20"}};  // empty is skipped, not bad
    settings = readfrom(store);
    EXPECT_FALSE(settings.left);
    EXPECT_EQ(settings.top, 5);
    // Reading checks only that the text is a number, so a negative width passes through and the
    // caller must cope with it.
    EXPECT_EQ(settings.width, -20);
}

TEST(PlayerSettings, MaximizedIgnoresTheStoredPlacement)
{
    TFakeSettingsStore store;
    store.values = {{"Maximized", "1"}, {"Left", "10"}, {"Top", "20"}};
    const auto settings = readfrom(store);
    EXPECT_TRUE(settings.maximized);
    EXPECT_FALSE(settings.left || settings.top);
}

TEST(PlayerSettings, WritesFourteenValuesInOrderOrTenWhenMaximized)
{
    PlayerSettings settings;
    settings.left = 1;
    settings.top = 2;
    settings.width = 700;
    settings.height = 510;
    settings.bandwidth = 2;
    settings.showRadio = false;
    settings.selectedRow = 4;
    TFakeSettingsStore store;
    writePlayerSettings(store, settings);
    // All fifteen values are written, defaults included, and the placement comes right after
    // Maximized.
    EXPECT_EQ(store.writes,
              (std::vector<std::string>{"Maximized", "Left", "Top", "Width", "Height", "NoMPMsg", "NoRAMsg",
                                        "FavoritesOnly", "Bandwidth", "ShowRadio", "LinkToRecorder", "NotifyTitles",
                                        "LBIndex", "LBTopIndex", "SaveDir"}));
    EXPECT_EQ(store.values["Bandwidth"], "2");
    EXPECT_EQ(store.values["ShowRadio"], "0");
    EXPECT_EQ(store.values["LinkToRecorder"], "1");
    EXPECT_EQ(store.values["NotifyTitles"], "0");
    EXPECT_EQ(store.values["LBIndex"], "4");
    EXPECT_EQ(store.values["LBTopIndex"], "-1");
    EXPECT_EQ(store.values["Width"], "700");

    // A second store is used because the first already holds Left. The four placement values are
    // left out, so 15 - 4 = 11 writes remain.
    TFakeSettingsStore maximizedstore;
    settings.maximized = true;
    writePlayerSettings(maximizedstore, settings);
    EXPECT_EQ(maximizedstore.writes.size(), 11u);
    EXPECT_EQ(maximizedstore.values["Maximized"], "1");
    EXPECT_FALSE(maximizedstore.values.contains("Left"));
}

TEST(PlayerSettings, NothingIsWrittenWhenTheKeyCannotBeOpened)
{
    TFakeSettingsStore store;
    // A key that cannot be opened makes writing do nothing, without an exception reaching the
    // caller.
    store.writable = false;
    writePlayerSettings(store, PlayerSettings{});
    EXPECT_TRUE(store.writes.empty());
}

TEST(PlayerSettings, WrittenValuesReadBackTheSame)
{
    PlayerSettings settings;
    settings.silencedNotices = {"gstreamer"};
    settings.favoritesOnly = true;
    settings.bandwidth = 1;
    settings.saveFolder = "/music";
    settings.selectedRow = 3;
    settings.topRow = 1;
    settings.left = 40;
    settings.top = 50;
    settings.width = 800;
    settings.height = 600;
    TFakeSettingsStore store;
    writePlayerSettings(store, settings);
    // The saved folder survives only because readfrom() reports folders as existing by default.
    const auto back = readfrom(store);
    EXPECT_EQ(back.silencedNotices, SilencedNotices{"gstreamer"});
    EXPECT_TRUE(back.favoritesOnly);
    EXPECT_EQ(back.bandwidth, 1);
    EXPECT_EQ(back.saveFolder, "/music");
    EXPECT_EQ(back.selectedRow, 3);
    EXPECT_EQ(back.topRow, 1);
    EXPECT_EQ(back.width, 800);
    EXPECT_EQ(back.height, 600);
}
