/*
 * Tests taking back changes to a station table. Undo is first reset to the table's present state;
 * after each change the caller notes it under a name, and undo then restores the states newest
 * first and returns the name of the change taken back. Full texts and identities return with the
 * stations.
 */
#include "player/catalogue/stationediting.h"
#include "player/catalogue/stationtexts.h"
#include "player/catalogue/stationundo.h"

#include <gtest/gtest.h>

namespace {
std::vector<std::string> namesOf(const StationTable& table)
{
    std::vector<std::string> names;
    for (int index = 1; index <= table.count(); ++index)
        names.push_back(fullText(table, index, TextField::name));
    return names;
}

int add(StationTable& table, const std::string& name)
{
    StationFields fields;
    fields.name = name;
    return *addStation(table, fields, 46000.0);
}
}

TEST(StationUndo, TakesBackEachChangeNewestFirst)
{
    StationTable table;
    add(table, "A");
    StationUndo undo;
    undo.reset(table);
    // Nothing differs from the state given to reset, so no step is recorded and the result is
    // false.
    EXPECT_FALSE(undo.noteChange(table, "nothing"));
    EXPECT_FALSE(undo.canUndo());

    add(table, "\xD0\x91");  // Б: its full text goes back with it
    EXPECT_TRUE(undo.noteChange(table, "Add"));
    StationFields fields = fieldsOf(table, 1);
    fields.category = "Jazz";
    editStation(table, 1, fields, 46000.0);
    EXPECT_TRUE(undo.noteChange(table, "Edit"));
    const StationId deletedId = table.idOf(2);
    deleteStation(table, 2);
    EXPECT_TRUE(undo.noteChange(table, "Delete"));
    EXPECT_EQ(undo.nextAction(), "Delete");

    EXPECT_EQ(undo.undo(table), "Delete");
    EXPECT_EQ(namesOf(table), (std::vector<std::string>{"A", "\xD0\x91"}));
    // The restored station has its old identity, not a new one, so whatever refers to it still
    // finds it.
    EXPECT_EQ(table.idOf(2), deletedId);
    EXPECT_EQ(undo.undo(table), "Edit");
    EXPECT_EQ(table.station(1).category.text(), "");
    EXPECT_EQ(undo.undo(table), "Add");
    EXPECT_EQ(namesOf(table), (std::vector<std::string>{"A"}));
    EXPECT_FALSE(undo.canUndo());
    // With nothing left, undo returns an empty name and leaves the table alone.
    EXPECT_EQ(undo.undo(table), "");

    // An identity given before the undo is not given again.
    const int again = add(table, "C");
    EXPECT_GT(table.idOf(again), deletedId);
}

TEST(StationUndo, KeepsTheNewestChangesUpToItsDepth)
{
    StationTable table;
    StationUndo undo(10);
    undo.reset(table);
    for (int i = 1; i <= 12; ++i) {
        add(table, "S" + std::to_string(i));
        undo.noteChange(table, "Add " + std::to_string(i));
    }
    int undone = 0;
    while (undo.canUndo()) {
        EXPECT_EQ(undo.undo(table), "Add " + std::to_string(12 - undone));
        ++undone;
    }
    EXPECT_EQ(undone, 10);
    // Of twelve additions, numbers 12 down to 3 can be taken back. The first two have fallen off
    // the end and stay.
    EXPECT_EQ(table.count(), 2);
}
