/*
 * Runs CatalogueKeeper against files held in memory and checks what reaches the disk when stations
 * are loaded, changed and saved. A test seeds the file map, calls load(), alters the table or
 * makes paths unwritable, then saves and compares the returned outcome with the bytes in the map.
 * Copying the map into a second rig plays the next start of the program. The thread through the
 * tests is that stations exist in some file at each step: a catalogue too large or damaged is
 * copied before it is written over, and a recovery file goes only after a save succeeds. The
 * wording of the messages is checked apart from the keeper.
 */
#include "player/catalogue/cataloguekeeper.h"
#include "player/catalogue/cataloguetexts.h"
#include "tests/support/memorycataloguefiles.h"

#include <gtest/gtest.h>

namespace {
const std::string cataloguePath = "/data/tarn/stations.dat";
const std::string programFolder = "/opt/tarn/";
const std::string userdata = "/data";
// Passed to load() as a fixed text, so the names of copies can be foretold: stations.dat becomes
// stations.dat.bak-2026-12-15 or stations.dat.damaged-2026-12-15.
const std::string today = "2026-12-15";

// Goes through a real StationTable, so count must not exceed maxStations; catalogueof() is the way
// to get more. Numbering starts at 1, giving "Station 1", "Station 2" and so on; another prefix
// makes two tables tell apart by name.
StationTable tableof(int count, const std::string& prefix = "Station ")
{
    StationTable table;
    for (int i = 1; i <= count; ++i)
        table.append().name.setText(prefix + std::to_string(i));
    return table;
}

// A valid catalogue of any number of stations, as another program may write it.
std::string catalogueof(int count)
{
    // The bytes are put together by hand, header first and then one record after another, because
    // a table could not hold the 501 or 600 stations some tests need.
    std::string bytes = catalogueHeader();
    StationRecord station;
    for (int i = 1; i <= count; ++i) {
        station.name.setText("Station " + std::to_string(i));
        bytes += bytesOf(station);
    }
    return bytes;
}

// One run of the program. Members are constructed in the order they are declared, so files has to
// stay above keeper, which is built from it.
struct TKeeperRig {
    TMemoryFiles files;
    CatalogueKeeper keeper{files, cataloguePath, programFolder, userdata};
    StationTable table;

    void load() { keeper.load(table, today); }
    // Records in the file, however many the table could hold.
    int stationsondisk(const std::string& path = cataloguePath)
    {
        // The count is worked out from the file's size alone, so it says nothing about the
        // contents. A missing file makes at() throw, which fails the test.
        return static_cast<int>(recordsInFile(files.files.at(path).size()));
    }
};
}

TEST(CatalogueKeeper, DeletingEveryStationSticks)
{
    TKeeperRig rig;
    rig.files.files[cataloguePath] = encodeCatalogue(tableof(1));
    rig.load();
    // Station indices start at 1, so this removes the sole station.
    rig.table.remove(1);
    EXPECT_TRUE(rig.keeper.save(rig.table));
    EXPECT_EQ(rig.files.files[cataloguePath], catalogueHeader());  // the header alone: no stations

    TKeeperRig next;
    // Only the contents are carried over; the writes counter of the new rig starts at 0, which is
    // why a single save gives 1 below.
    next.files.files = rig.files.files;
    next.load();
    EXPECT_TRUE(next.table.empty());
    // Written again at the next end, as an existing file always is.
    EXPECT_TRUE(next.keeper.save(next.table));
    EXPECT_EQ(next.files.writes, 1);
}

TEST(CatalogueKeeper, NoFileAndNoStationsWritesNothing)
{
    TKeeperRig rig;
    rig.load();
    EXPECT_FALSE(rig.keeper.changed(rig.table));
    // With no file and no stations, save() reports success without writing. An existing file, by
    // contrast, is written even when nothing changed.
    EXPECT_TRUE(rig.keeper.save(rig.table));
    EXPECT_EQ(rig.files.writes, 0);
    EXPECT_EQ(rig.files.files.count(cataloguePath), 0u);
}

TEST(CatalogueKeeper, AFailedSaveSaysWhyAndWhetherAnythingIsLost)
{
    TKeeperRig rig;
    rig.files.files[cataloguePath] = encodeCatalogue(tableof(2));
    rig.load();
    // Set after load(), so the keeper already knows the two stations when the write is refused.
    rig.files.unwritable.insert(cataloguePath);

    const WriteOutcome unchanged = rig.keeper.save(rig.table);
    EXPECT_FALSE(unchanged);
    EXPECT_EQ(unchanged.reason, "Permission denied");
    // The write failed, but the two stations on disk are the same as those in the table, so giving
    // up now costs nothing.
    EXPECT_FALSE(rig.keeper.wouldLose(rig.table));

    rig.table.append().name.setText("Added");
    EXPECT_FALSE(rig.keeper.save(rig.table));
    // Now the third station exists only in the table.
    EXPECT_TRUE(rig.keeper.wouldLose(rig.table));
    EXPECT_EQ(rig.stationsondisk(), 2);

    // Saving under another path works while the catalogue itself is still unwritable, and takes
    // all 3 stations: the 2 loaded and the added one.
    EXPECT_TRUE(rig.keeper.saveAs(rig.table, "/elsewhere/mine.dat"));
    EXPECT_EQ(rig.stationsondisk("/elsewhere/mine.dat"), 3);
}

TEST(CatalogueKeeper, AFileLargerThanTheTableIsKeptWholeBeforeItIsWrittenOver)
{
    TKeeperRig rig;
    const std::string original = catalogueof(600);
    rig.files.files[cataloguePath] = original;
    rig.load();
    EXPECT_EQ(rig.table.count(), maxStations);
    // 600 in the file less the 500 the table holds.
    EXPECT_EQ(rig.keeper.notLoaded(), 100u);
    const std::string backup = "/data/tarn/stations.dat.bak-2026-12-15";
    EXPECT_EQ(rig.keeper.backupPath(), backup);
    // The copy exists straight after load(), before any save, and is byte for byte the old file,
    // including the 100 stations the table lacks.
    EXPECT_EQ(rig.files.files.at(backup), original);
    // True without a single edit, since the file holds stations that the table does not.
    EXPECT_TRUE(rig.keeper.wouldLose(rig.table));

    EXPECT_TRUE(rig.keeper.save(rig.table));
    EXPECT_EQ(rig.stationsondisk(), maxStations);
    // The save shortens the catalogue to 500 stations; the copy must stay untouched, as it is then
    // the only place with the other 100.
    EXPECT_EQ(rig.files.files.at(backup), original);

    // The next run finds 500 stations: nothing more to keep.
    TKeeperRig next;
    next.files.files = rig.files.files;
    next.load();
    EXPECT_EQ(next.keeper.notLoaded(), 0u);
    EXPECT_EQ(next.keeper.backupPath(), "");
}

TEST(CatalogueKeeper, TheWholeCopyNeverOverwritesAnotherOne)
{
    const std::string backup = "/data/tarn/stations.dat.bak-2026-12-15";
    {
        TKeeperRig rig;  // an earlier copy of another file today: the new one goes beside it
        // One station over the limit is enough to call for a copy.
        rig.files.files[cataloguePath] = catalogueof(501);
        rig.files.files[backup] = "an older copy";
        rig.load();
        // A taken name with other contents gets "-2" appended instead of being replaced.
        EXPECT_EQ(rig.keeper.backupPath(), backup + "-2");
        EXPECT_EQ(rig.files.files.at(backup), "an older copy");
        EXPECT_EQ(rig.keeper.notLoaded(), 1u);
    }
    {
        TKeeperRig rig;  // this very file was kept by an earlier run that did not save
        rig.files.files[cataloguePath] = catalogueof(501);
        // The same bytes as the catalogue, so the existing copy is reused and no "-2" file
        // appears. Otherwise each start without a save would add one more copy.
        rig.files.files[backup] = catalogueof(501);
        rig.load();
        EXPECT_EQ(rig.keeper.backupPath(), backup);
        EXPECT_EQ(rig.files.files.count(backup + "-2"), 0u);
    }
}

TEST(CatalogueKeeper, NoStationIsDroppedWithoutItsCopy)
{
    TKeeperRig rig;
    const std::string backup = "/data/tarn/stations.dat.bak-2026-12-15";
    rig.files.files[cataloguePath] = catalogueof(600);
    // Only the copy's path is refused; the catalogue could be written, so the refusal below comes
    // from the keeper's own rule.
    rig.files.unwritable.insert(backup);
    rig.load();
    EXPECT_EQ(rig.keeper.backupPath(), "");
    EXPECT_EQ(rig.keeper.backupProblem(), "the whole file could not be copied to " + backup + ": Permission denied");
    const WriteOutcome refused = rig.keeper.save(rig.table);
    EXPECT_FALSE(refused);
    // The caller gets the copy's problem as the reason, not a message about the catalogue, which
    // was never tried.
    EXPECT_EQ(refused.reason, rig.keeper.backupProblem());
    EXPECT_EQ(rig.stationsondisk(), 600);

    rig.files.unwritable.clear();
    // save() makes the missing copy first and then writes, so no new load() is needed: the copy
    // has 600 stations and the catalogue 500.
    EXPECT_TRUE(rig.keeper.save(rig.table));
    EXPECT_EQ(rig.files.files.at(backup), catalogueof(600));
    EXPECT_EQ(rig.stationsondisk(), maxStations);
}

TEST(CatalogueKeeper, AVersionLessFileIsNeverWrittenOverSoNeedsNoCopy)
{
    TKeeperRig rig;
    rig.files.files[cataloguePath] = std::string(858 * 3, 'x');
    rig.load();
    EXPECT_EQ(rig.keeper.notLoaded(), 0u);
    // Both results are read straight after load(): nothing counts as left out and no copy is
    // named.
    EXPECT_EQ(rig.keeper.backupPath(), "");
}

TEST(CatalogueKeeper, RecoveryGoesBesideTheCatalogueElseToTheDataFolder)
{
    struct Case {
        const char* what;
        // Each row refuses one more path than the row before, which walks through the places in
        // the order they are tried.
        std::set<std::string> unwritable;
        bool ok;
        std::string path;
    };
    const Case cases[] = {
        {"beside", {cataloguePath}, true, "/data/tarn/stations.dat.recovery"},
        {"data folder",
         {cataloguePath, "/data/tarn/stations.dat.recovery"},
         true,
         "/data/tarntvradio-stations.recovery"},
        {"nowhere",
         {cataloguePath, "/data/tarn/stations.dat.recovery", "/data/tarntvradio-stations.recovery"},
         false,
         ""},
    };
    for (const Case& c : cases) {
        TKeeperRig rig;
        rig.load();
        rig.table = tableof(3);
        // The catalogue's path is in each set, so the ordinary save fails first and a recovery is
        // called for.
        rig.files.unwritable = c.unwritable;
        EXPECT_FALSE(rig.keeper.save(rig.table));
        const RecoveryOutcome kept = rig.keeper.saveRecovery(rig.table);
        EXPECT_EQ(kept.ok, c.ok) << c.what;
        EXPECT_EQ(kept.path, c.path) << c.what;
        if (c.ok) {
            EXPECT_EQ(rig.stationsondisk(c.path), 3) << c.what;
            // The place written to must also be found again, or the next start could not offer the
            // stations.
            EXPECT_EQ(rig.keeper.findRecovery(), c.path) << c.what;
        } else {
            // When both places fail, the reason names each path with its own error, in the order
            // tried and joined by "; ".
            EXPECT_EQ(kept.reason,
                      "/data/tarn/stations.dat.recovery: Permission denied; "
                      "/data/tarntvradio-stations.recovery: Permission denied");
            EXPECT_EQ(rig.keeper.findRecovery(), "");
        }
    }
}

TEST(CatalogueKeeper, ARecoveryTakenOverIsSavedAndThenRemoved)
{
    TKeeperRig rig;
    rig.files.files[cataloguePath] = encodeCatalogue(tableof(1));
    const std::string recovery = "/data/tarntvradio-stations.recovery";
    // Four stations with another prefix, against one in the catalogue, so that a mix-up between
    // the two files would show in the counts.
    rig.files.files[recovery] = encodeCatalogue(tableof(4, "Kept "));
    rig.load();
    ASSERT_EQ(rig.keeper.findRecovery(), recovery);
    ASSERT_TRUE(rig.keeper.loadRecovery(rig.table, recovery));
    EXPECT_EQ(rig.table.count(), 4);
    // Taking over a recovery counts as a change, because the catalogue on disk still holds the old
    // single station.
    EXPECT_TRUE(rig.keeper.changed(rig.table));

    rig.files.unwritable.insert(cataloguePath);
    EXPECT_FALSE(rig.keeper.save(rig.table));
    EXPECT_EQ(rig.files.files.count(recovery), 1u);  // kept while the stations are nowhere else

    rig.files.unwritable.clear();
    EXPECT_TRUE(rig.keeper.save(rig.table));
    EXPECT_EQ(rig.stationsondisk(), 4);
    // Removed only once the catalogue holds the four stations; removing it any sooner could lose
    // them if the write failed.
    EXPECT_EQ(rig.files.files.count(recovery), 0u);
    EXPECT_EQ(rig.keeper.findRecovery(), "");
}

TEST(CatalogueKeeper, AnUnreadableRecoveryIsLeftAlone)
{
    TKeeperRig rig;
    const std::string recovery = "/data/tarn/stations.dat.recovery";
    rig.files.files[recovery] = "not a catalogue";
    rig.load();
    EXPECT_FALSE(rig.keeper.loadRecovery(rig.table, recovery));
    // A failed loadRecovery() must leave the table as it was, or a later save would write the
    // outcome of a bad read.
    EXPECT_FALSE(rig.keeper.changed(rig.table));
    EXPECT_EQ(rig.files.files.count(recovery), 1u);
}

TEST(CatalogueTexts, SayWhatHappenedAndWhere)
{
    // The texts branch on which argument is empty: with a copy path they say where the file is
    // kept, without one they give the problem. The counts 100 and 1 cover "stations" and
    // "station".
    EXPECT_EQ(notLoadedText(100, "/d/stations.dat", "/d/stations.dat.bak-2026-12-15", ""),
              "100 stations of\n/d/stations.dat\ndid not fit: the station list holds 500.\n\n"
              "The full file is kept as\n/d/stations.dat.bak-2026-12-15");
    EXPECT_EQ(notLoadedText(1, "/d/s.dat", "", "no room"),
              "1 station of\n/d/s.dat\ndid not fit: the station list holds 500.\n\n"
              "The full file could not be kept (no room); the stations are not saved over it until it can be.");
    EXPECT_EQ(unattendedSaveText("/d/s.dat", "Permission denied", "/d/s.dat.recovery", ""),
              "tarntvradio: the stations could not be saved to /d/s.dat: Permission denied; they were kept in "
              "/d/s.dat.recovery and are offered at the next start");
    EXPECT_EQ(unattendedSaveText("/d/s.dat", "Permission denied", "", "both refused"),
              "tarntvradio: the stations could not be saved to /d/s.dat: Permission denied; they could not be "
              "kept elsewhere either (both refused)");
    EXPECT_NE(saveFailedText("/d/s.dat", "a folder of that name is in the way").find("/d/s.dat"), std::string::npos);
}

TEST(CatalogueKeeper, ADamagedFileIsKeptAsItWasBeforeAnythingIsWritten)
{
    std::string damaged = catalogueof(2);
    // A single changed byte near the start marks the file as damaged, yet both stations are
    // recovered, so the save at the end yields exactly catalogueof(2) again.
    damaged[1] = '?';
    const std::string copy = "/data/tarn/stations.dat.damaged-2026-12-15";
    TKeeperRig rig;
    rig.files.files[cataloguePath] = damaged;
    rig.files.files[copy] = "a copy of another damaged file";
    rig.load();
    EXPECT_TRUE(rig.keeper.damaged());
    EXPECT_EQ(rig.keeper.recovered(), 2);
    EXPECT_EQ(rig.table.count(), 2);
    EXPECT_EQ(rig.keeper.damagedCopy(), copy + "-2");
    EXPECT_EQ(rig.files.files.at(copy + "-2"), damaged);
    EXPECT_EQ(rig.files.files.at(copy), "a copy of another damaged file");
    // The copy has been made by now, so it is not counted in writes; 0 means the catalogue itself
    // is still as found.
    EXPECT_EQ(rig.files.writes, 0);

    // The save writes the recovered stations whole; the copy stays.
    EXPECT_TRUE(rig.keeper.save(rig.table));
    EXPECT_EQ(rig.files.files.at(cataloguePath), catalogueof(2));
    EXPECT_EQ(rig.files.files.at(copy + "-2"), damaged);
}

TEST(CatalogueKeeper, ADamagedFileThatCannotBeCopiedIsNeverWrittenOver)
{
    // 5000 equal bytes, from which no station can be recovered.
    const std::string random(5000, '\xF3');
    const std::string copy = "/data/tarn/stations.dat.damaged-2026-12-15";
    TKeeperRig rig;
    rig.files.files[cataloguePath] = random;
    rig.files.unwritable.insert(copy);
    rig.load();
    EXPECT_TRUE(rig.keeper.damaged());
    EXPECT_EQ(rig.keeper.recovered(), 0);
    EXPECT_EQ(rig.keeper.damagedCopy(), "");
    EXPECT_NE(rig.keeper.damagedProblem().find(copy), std::string::npos);

    // Gives the save something to write, so the refusal below protects the old bytes against a
    // real change.
    rig.table.append().name.setText("New");
    const WriteOutcome refused = rig.keeper.save(rig.table);
    EXPECT_FALSE(refused);
    EXPECT_EQ(rig.files.files.at(cataloguePath), random);

    rig.files.unwritable.clear();  // the copy can be made now: the save follows it
    EXPECT_TRUE(rig.keeper.save(rig.table));
    EXPECT_EQ(rig.files.files.at(copy), random);
    // Just the station "New", since nothing was recovered from the old file.
    EXPECT_EQ(rig.stationsondisk(), 1);
}

TEST(CatalogueKeeper, TheDamagedNoticeSaysWhatWasRecoveredAndWhereTheFileIs)
{
    // The counts 3, 1 and 0 each take a different wording, and the last row pairs an empty copy
    // path with a problem, which changes the closing sentence too.
    const struct {
        int recovered;
        std::string copy;
        std::string problem;
        std::string text;
    } cases[] = {
        {3, "/d/s.dat.damaged-x", "",
         "The station file\n/d/s.dat\ncould not be read whole: it is damaged. 3 stations were recovered from "
         "it.\n\nThe file as it was is kept as\n/d/s.dat.damaged-x"},
        {1, "/d/c", "",
         "The station file\n/d/s.dat\ncould not be read whole: it is damaged. 1 station was recovered "
         "from it.\n\nThe file as it was is kept as\n/d/c"},
        {0, "", "disk full",
         "The station file\n/d/s.dat\ncould not be read whole: it is damaged. No station could be recovered from "
         "it.\n\nThe file could not be kept (disk full); the stations are not saved over it until it can be."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(damagedText(c.recovered, "/d/s.dat", c.copy, c.problem), c.text);
}
