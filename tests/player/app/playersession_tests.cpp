/*
 * Tests how a PlayerSession reads and writes the settings, finds and loads the station catalogue,
 * and saves it when nobody is there to answer a question. The settings store, files and folders
 * are fakes in memory, so a test lays out their content first, calls the session and then looks at
 * what the fakes hold.
 */
#include "player/app/playersession.h"
#include "player/catalogue/cataloguefile.h"
#include "player/catalogue/stationids.h"
#include "tests/support/fakefolders.h"
#include "tests/support/fakesettingsstore.h"
#include "tests/support/memorycataloguefiles.h"

#include <gtest/gtest.h>

namespace {
const std::string programFolder = "/opt/tarn/";
const std::string userData = "/home/u/.local/share";

// The fakes come before the session because it is built from them, in the order of declaration.
struct SessionRig {
    TFakeSettingsStore store;
    TMemoryFiles files;
    TFakeFolders folders;
    PlayerSession session{{store, files, folders}, {programFolder, false, userData}};

    std::string userCatalogue() const { return userData + "/TarnbySoftware/ZavoravoDEvavEduzuDevava/stations.dat"; }
};

StationTable tableOf(std::initializer_list<const char*> names)
{
    StationTable table;
    for (const char* name : names)
        table.append().name.setText(name);
    return table;
}
}  // namespace

TEST(PlayerSession, ReadsTheSettingsOverTheWindowsDefaultsAndWritesThemBack)
{
    SessionRig rig;
    // "/gone" is not among the fake folders. The recorder link has no stored value, so the false
    // set in the defaults below has to come through.
    rig.store.values = {{"FavoritesOnly", "1"}, {"SaveDir", "/gone"}, {"Bandwidth", "2"}};
    PlayerSettings defaults;
    defaults.saveFolder = "/kept";
    defaults.linkToRecorder = false;
    const PlayerSettings& read = rig.session.readSettings(defaults);
    EXPECT_TRUE(read.favoritesOnly);
    EXPECT_EQ(read.bandwidth, 2);
    EXPECT_FALSE(read.linkToRecorder);
    // A stored folder that no longer exists leaves the default.
    EXPECT_EQ(read.saveFolder, "/kept");

    // A copy, since readSettings gives a const reference; the session learns of the change through
    // writeSettings.
    PlayerSettings changed = read;
    changed.favoritesOnly = false;
    rig.session.writeSettings(changed);
    EXPECT_EQ(rig.store.values.at("FavoritesOnly"), "0");
    EXPECT_FALSE(rig.session.settings().favoritesOnly);
}

TEST(PlayerSession, LoadsTheCatalogueFromTheUsersFolderWithItsIdentities)
{
    SessionRig rig;
    rig.folders.folders.insert(userData);
    const StationTable saved = tableOf({"One", "Two"});
    rig.files.files[rig.userCatalogue()] = encodeCatalogue(saved);
    // After the "last" line each line holds an id, a tab and a name. The ids thus come from this
    // file and not from the position: station 1 gets 17 and station 2 gets 23.
    rig.files.files[stationIdsPath(rig.userCatalogue())] = "last 40\n17\tOne\n23\tTwo\n";
    rig.session.loadCatalogue("2026-12-17");
    EXPECT_EQ(rig.session.cataloguePath(), rig.userCatalogue());
    ASSERT_EQ(rig.session.stations().count(), 2);
    EXPECT_EQ(rig.session.stations().idOf(1), 17u);
    EXPECT_EQ(rig.session.stations().idOf(2), 23u);
}

TEST(PlayerSession, AnUnattendedSaveKeepsWhatItCouldNotWriteAndSaysSo)
{
    struct Case {
        const char* what;
        bool change;
        bool writable;
        bool logged;
        bool recovery;
    };
    // A failed write is logged even when nothing changed, but the recovery file is written only
    // when there are changes to lose.
    for (const Case& c : {Case{"saved", true, true, false, false}, Case{"nothing to lose", false, false, true, false},
                          Case{"changes kept aside", true, false, true, true}}) {
        SCOPED_TRACE(c.what);
        SessionRig rig;
        rig.folders.folders.insert(userData);
        rig.files.files[rig.userCatalogue()] = encodeCatalogue(tableOf({"One"}));
        rig.session.loadCatalogue("2026-12-17");
        if (c.change)
            rig.session.stations().append().name.setText("Two");
        // Blocked only after loading, so that the save is what fails.
        if (!c.writable)
            rig.files.unwritable.insert(rig.userCatalogue());
        const auto logline = rig.session.saveCatalogueUnattended();
        // Holds in all three cases: changes put into the recovery file count as settled too.
        EXPECT_TRUE(rig.session.catalogueSettled());
        EXPECT_EQ(logline.has_value(), c.logged);
        EXPECT_EQ(rig.files.files.count(recoveryPathBeside(rig.userCatalogue())) > 0, c.recovery);
        if (c.writable) {
            // Station "One" from the file and the "Two" added above.
            EXPECT_EQ(recordsInFile(rig.files.files.at(rig.userCatalogue()).size()), 2u);
        }
    }
}
