/*
 * Checks the rules for adding, editing and deleting stations in a StationTable. Names are tested
 * by checkName() before a change, and addStation() and editStation() then turn StationFields into
 * a record stamped with the time passed in. Station indices start at 1, while the rows of
 * rowAfterDelete() start at 0.
 */
#include "player/catalogue/stationediting.h"

#include <gtest/gtest.h>

namespace {
// Names go into the records directly, past checkName(), so a table may start with twins or with
// spaces around a name.
StationTable tablewith(std::initializer_list<const char*> names)
{
    StationTable table;
    for (const char* name : names)
        table.append().name.setText(name);
    return table;
}
}

TEST(StationEditing, NameTestsWhileAdding)
{
    // The second name is stored with spaces around it, so a match with it shows that stored names
    // are trimmed too, not just the typed one.
    const auto table = tablewith({"Jazz One", " Caf\xC3\xA9 "});
    struct Case {
        const char* name;
        NameCheck expected;
    };
    const Case cases[] = {
        {"", NameCheck::empty},
        {"  \t", NameCheck::empty},
        {"jazz one", NameCheck::duplicate},
        {"  JAZZ ONE ", NameCheck::duplicate},
        {"CAF\xC3\xA9", NameCheck::duplicate},
        {"CAF\xC3\x89", NameCheck::ok},  // É is not folded: only a to z are
        {"Jazz Two", NameCheck::ok},
    };
    for (const auto& c : cases)
        EXPECT_EQ(checkName(table, c.name, addingStation), c.expected) << c.name;
}

TEST(StationEditing, EditingRefusesAnotherStationsNameButKeepsItsOwn)
{
    const auto table = tablewith({"Jazz One", "Rock"});
    struct Case {
        const char* name;
        int editedIndex;
        NameCheck expected;
    };
    const Case cases[] = {
        {"Jazz One", 1, NameCheck::ok},  // its own name, unchanged
        {" JAZZ one ", 1, NameCheck::ok},  // its own name in other letters
        {"Jazz One", 2, NameCheck::duplicate},  // another station's name
        {"  rock", 1, NameCheck::duplicate},   {"Blues", 2, NameCheck::ok}, {" ", 1, NameCheck::empty},
    };
    for (const auto& c : cases)
        EXPECT_EQ(checkName(table, c.name, c.editedIndex), c.expected) << c.name << " as station " << c.editedIndex;
    EXPECT_EQ(nameCheckMessage(NameCheck::empty), "You must give this station a name");
    EXPECT_EQ(nameCheckMessage(NameCheck::duplicate), "This station name already exists in the list");
}

TEST(StationEditing, ATwinLetInAllTheSameStaysEditable)
{
    // Stations 1 and 3 are equal once trimmed and folded. Each must still accept its present name,
    // or none of its other fields could be edited.
    const auto table = tablewith({"Jazz One", "Rock", "jazz one "});
    struct Case {
        const char* name;
        int editedIndex;
        NameCheck expected;
    };
    const Case cases[] = {
        {"Jazz One", 1, NameCheck::ok},  // only another field changes
        {"jazz one", 3, NameCheck::ok},
        {"Rock", 3, NameCheck::duplicate},  // a new name is still checked against the others
        {"Jazz Two", 3, NameCheck::ok},
    };
    for (const auto& c : cases)
        EXPECT_EQ(checkName(table, c.name, c.editedIndex), c.expected) << c.name << " as station " << c.editedIndex;
}

TEST(StationEditing, AddStampsAndRefusesTheFiveHundredAndFirst)
{
    StationTable table;
    StationFields fields;
    fields.name = "New";
    fields.tv = true;
    fields.speed = "64k";
    const auto index = addStation(table, fields, 46000.5);
    ASSERT_EQ(index, 1);
    const auto& added = table.station(1);
    EXPECT_EQ(added.name.text(), "New");
    // The test sets no language, so this is the default.
    EXPECT_EQ(added.language.text(), "English");
    EXPECT_TRUE(added.isTv());
    EXPECT_EQ(added.modified(), 46000.5);

    // Each station is again called "New", which shows that addStation() does not check for
    // duplicates itself; that is left to checkName(). If it refused them, the table would never
    // fill and this loop would not end.
    while (!table.full())
        addStation(table, fields, 1);
    EXPECT_EQ(addStation(table, fields, 1), std::nullopt);
    EXPECT_EQ(table.count(), 500);
}

TEST(StationEditing, AnEmptyNameBecomesUnnamed)
{
    StationTable table;
    StationFields fields;
    // Spaces alone count as no name.
    fields.name = "   ";
    addStation(table, fields, 1);
    EXPECT_EQ(table.station(1).name.text(), "Un-named");
}

TEST(StationEditing, TheRecordGetsWhatItsFieldHoldsAndTheFullTextIsKept)
{
    StationTable table;
    StationFields fields;
    // The record keeps 100 of these 120 letters, and 10 of the 11 characters of the speed, so
    // "stereo" loses its last letter.
    fields.name = std::string(120, 'n');
    fields.speed = "128k stereo";
    fields.country = "\xD0\xA0\xD0\xA4";  // Cyrillic: spelled in Latin letters in the record
    addStation(table, fields, 1);
    EXPECT_EQ(table.station(1).name.text(), std::string(100, 'n'));
    EXPECT_EQ(table.station(1).speed.text(), "128k stere");
    EXPECT_EQ(table.station(1).country.text(), "RF");
    // Given the table and an index, fieldsOf() returns the text as typed, not the shortened or
    // respelled one in the record.
    EXPECT_EQ(fieldsOf(table, 1).name, fields.name);
    EXPECT_EQ(fieldsOf(table, 1).speed, fields.speed);
    EXPECT_EQ(fieldsOf(table, 1).country, fields.country);
}

TEST(StationEditing, EditKeepsReservedAndStampsTheTime)
{
    StationTable table = tablewith({"Old"});
    // Set on the record itself, so the edit has to alter the existing record and not build a fresh
    // one.
    table.station(1).reserved.setText("keep");
    auto fields = fieldsOf(table.station(1));
    fields.name = "Renamed";
    fields.favorite = true;
    editStation(table, 1, fields, 47000.0);
    EXPECT_EQ(table.station(1).name.text(), "Renamed");
    EXPECT_TRUE(table.station(1).isFavorite());
    EXPECT_EQ(table.station(1).reserved.text(), "keep");
    EXPECT_EQ(table.station(1).modified(), 47000.0);
}

TEST(StationEditing, DeleteMovesLaterStationsDown)
{
    StationTable table = tablewith({"a", "b", "c"});
    deleteStation(table, 2);
    ASSERT_EQ(table.count(), 2);
    // "c" was station 3 and has moved to 2, so indices kept from before a delete may point to
    // another station.
    EXPECT_EQ(table.station(2).name.text(), "c");
}

// Takes the deleted row and the number of stations left. With 3 left the rows are 0 to 2, so row 3
// falls back to 2; with none left the answer is -1, no row.
TEST(StationEditing, RowAfterDelete)
{
    EXPECT_EQ(rowAfterDelete(0, 3), 0);
    EXPECT_EQ(rowAfterDelete(3, 3), 2);  // the last row was deleted
    EXPECT_EQ(rowAfterDelete(0, 0), -1);
}
