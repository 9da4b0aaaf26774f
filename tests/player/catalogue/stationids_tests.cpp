/*
 * Checks that a station's identity stays with it through removals, a merged update, a save and
 * reload, and a companion text that is absent, damaged or out of step with the catalogue. Tables
 * are built by appending names, and identities are then read back in index order, counting from 1.
 * One run of the program is a keeper that loads a table on construction. Two such runs over the
 * same in-memory files see each other's saves, which is how persistence is tested.
 */
#include "player/catalogue/cataloguekeeper.h"
#include "player/catalogue/stationids.h"
#include "player/catalogue/update.h"
#include "tests/support/memorycataloguefiles.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {
const std::string cataloguePath = "/data/tarn/stations.dat";

StationTable tableOf(std::initializer_list<const char*> names)
{
    StationTable table;
    for (const char* name : names)
        table.append().name.setText(name);
    return table;
}

std::vector<StationId> idsOf(const StationTable& table)
{
    std::vector<StationId> ids;
    for (int index = 1; index <= table.count(); ++index)
        ids.push_back(table.idOf(index));
    return ids;
}

// The order of the members matters: files must be set before keeper, which is built from it. The
// disk is held by reference, so it has to outlive the run.
struct KeeperRun {
    TMemoryFiles& files;
    CatalogueKeeper keeper{files, cataloguePath, "/opt/tarn/", "/data"};
    StationTable table;

    explicit KeeperRun(TMemoryFiles& disk) : files(disk) { keeper.load(table, "2026-12-17"); }
};
}  // namespace

TEST(StationIds, StayWithTheirStationsWhenOthersAreRemoved)
{
    StationTable table = tableOf({"A", "B", "C"});
    const auto before = idsOf(table);
    table.remove(2);
    EXPECT_EQ(idsOf(table), (std::vector<StationId>{before[0], before[2]}));
    // An unknown identity gives 0, which can't be mistaken for a station because indexes start at
    // 1.
    EXPECT_EQ(table.indexOf(before[1]), 0);
    EXPECT_EQ(table.indexOf(before[2]), 2);
    // A new station never takes the identity of a removed one.
    table.append().name.setText("D");
    EXPECT_EQ(std::set<StationId>(before.begin(), before.end()).count(table.idOf(3)), 0u);
}

TEST(StationIds, SurviveAnUpdateThatReplacesAStation)
{
    StationTable table = tableOf({"A", "B"});
    const auto before = idsOf(table);
    StationTable update = tableOf({"B", "New"});
    update.station(1).modifiedBytes[7] = 0x40;  // newer than the user's copy
    // B is in both tables and New only in the update, hence one replacement and one addition.
    const UpdateCounts counts = mergeStations(update, table);
    ASSERT_EQ(counts.updated, 1);
    ASSERT_EQ(counts.added, 1);
    EXPECT_EQ(table.idOf(1), before[0]);
    EXPECT_EQ(table.idOf(2), before[1]);
    EXPECT_NE(table.idOf(3), before[0]);
    EXPECT_NE(table.idOf(3), before[1]);
}

TEST(StationIds, AreKeptBesideTheCatalogueFromRunToRun)
{
    TMemoryFiles disk;
    StationId removedLast = 0;
    std::vector<StationId> kept;
    {
        KeeperRun first(disk);
        for (const char* name : {"A", "B", "C", "D"})
            first.table.append().name.setText(name);
        // D holds the newest identity and is removed before saving, so the remaining stations
        // alone can't tell the second run how far the numbering went.
        removedLast = first.table.idOf(4);
        first.table.remove(4);
        first.table.remove(1);
        kept = idsOf(first.table);
        ASSERT_TRUE(first.keeper.save(first.table));
    }
    KeeperRun second(disk);
    EXPECT_EQ(idsOf(second.table), kept);
    // Not even the last identity given out comes back after its station went.
    second.table.append().name.setText("E");
    EXPECT_GT(second.table.idOf(3), removedLast);
}

TEST(StationIds, FindTheirStationsByNameWhenTheCatalogueChangedWithoutThem)
{
    TMemoryFiles disk;
    StationTable saved = tableOf({"A", "B", "C"});
    disk.files[stationIdsPath(cataloguePath)] = encodeStationIds(saved);
    // Another program wrote the catalogue in another order, with a station of its own.
    disk.files[cataloguePath] = encodeCatalogue(tableOf({"C", "X", "A"}));
    KeeperRun run(disk);
    // C moved from 3 to 1 and A from 1 to 3, so matching by position would swap their identities.
    EXPECT_EQ(run.table.idOf(1), saved.idOf(3));
    EXPECT_EQ(run.table.idOf(3), saved.idOf(1));
    EXPECT_GT(run.table.idOf(2), saved.lastId());
}

TEST(StationIds, AnythingElseBesideTheCatalogueGivesEveryStationANewOne)
{
    struct Case {
        const char* what;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"no file", ""},
        {"random bytes", std::string("\x01\xff\x00\x7f\n\t", 6)},
        {"no last line", "1\tA\n2\tB\n"},
        {"the same identity twice", "last 9\n7\tA\n7\tB\n"},
        {"numbers out of range", "last 99999999999999999999\n99999999999999999999\tA\n"},
        {"identities with no room after them", "last 4294967295\n4294967295\tA\n"},
        {"damaged lines", "last 9\nx\tA\n\nB\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StationTable table = tableOf({"A", "B"});
        restoreStationIds(c.text, table);
        EXPECT_NE(table.idOf(1), 0u);
        EXPECT_NE(table.idOf(2), 0u);
        EXPECT_NE(table.idOf(1), table.idOf(2));
        EXPECT_EQ(table.indexOf(table.idOf(2)), 2);
    }
}

TEST(StationIds, ADamagedLineKeepsTheOthersInPlace)
{
    StationTable table = tableOf({"A", "A", "B"});
    restoreStationIds("last 30\n10\tA\nbroken\n30\tB\n", table);
    // The first A takes 10. No line is left for the second A, so it gets the number after the last
    // one, 31, and B still finds its 30.
    EXPECT_EQ(idsOf(table), (std::vector<StationId>{10, 31, 30}));
}
