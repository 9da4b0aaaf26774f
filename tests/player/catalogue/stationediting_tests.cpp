#include "player/catalogue/stationediting.h"

#include <gtest/gtest.h>

namespace {
TStationTable tablewith(std::initializer_list<const char*> names)
{
    TStationTable table;
    for (const char* name : names)
        table.append().name.settext(name);
    return table;
}
}

TEST(StationEditing, NameTestsWhileAdding)
{
    const auto table = tablewith({"Jazz One", " Caf\xC3\xA9 "});
    struct Case {
        const char* name;
        TNameCheck expected;
    };
    const Case cases[] = {
        {"", TNameCheck::empty},
        {"  \t", TNameCheck::empty},
        {"jazz one", TNameCheck::duplicate},
        {"  JAZZ ONE ", TNameCheck::duplicate},
        {"CAF\xC3\xA9", TNameCheck::duplicate},
        {"CAF\xC3\x89", TNameCheck::ok},  // É is not folded: only a to z are
        {"Jazz Two", TNameCheck::ok},
    };
    for (const auto& c : cases)
        EXPECT_EQ(checkname(table, c.name, addingstation), c.expected) << c.name;
}

TEST(StationEditing, EditingRefusesAnotherStationsNameButKeepsItsOwn)
{
    const auto table = tablewith({"Jazz One", "Rock"});
    struct Case {
        const char* name;
        int editedindex;
        TNameCheck expected;
    };
    const Case cases[] = {
        {"Jazz One", 1, TNameCheck::ok},  // its own name, unchanged
        {" JAZZ one ", 1, TNameCheck::ok},  // its own name in other letters
        {"Jazz One", 2, TNameCheck::duplicate},  // another station's name
        {"  rock", 1, TNameCheck::duplicate},   {"Blues", 2, TNameCheck::ok}, {" ", 1, TNameCheck::empty},
    };
    for (const auto& c : cases)
        EXPECT_EQ(checkname(table, c.name, c.editedindex), c.expected) << c.name << " as station " << c.editedindex;
    EXPECT_EQ(namecheckmessage(TNameCheck::empty), "You must give this station a name");
    EXPECT_EQ(namecheckmessage(TNameCheck::duplicate), "This station name already exists in the list");
}

TEST(StationEditing, AddStampsAndRefusesTheFiveHundredAndFirst)
{
    TStationTable table;
    TStationFields fields;
    fields.name = "New";
    fields.tv = true;
    fields.speed = "64k";
    const auto index = addstation(table, fields, 46000.5);
    ASSERT_EQ(index, 1);
    const auto& added = table.station(1);
    EXPECT_EQ(added.name.text(), "New");
    EXPECT_EQ(added.language.text(), "English");
    EXPECT_TRUE(added.istv());
    EXPECT_EQ(added.modified(), 46000.5);

    while (!table.full())
        addstation(table, fields, 1);
    EXPECT_EQ(addstation(table, fields, 1), std::nullopt);
    EXPECT_EQ(table.count(), 500);
}

TEST(StationEditing, AnEmptyNameBecomesUnnamed)
{
    TStationTable table;
    TStationFields fields;
    fields.name = "   ";
    addstation(table, fields, 1);
    EXPECT_EQ(table.station(1).name.text(), "Un-named");
}

TEST(StationEditing, TextIsCutToTheFieldAndStoredThroughTheCodePage)
{
    TStationTable table;
    TStationFields fields;
    fields.name = std::string(120, 'n');
    fields.speed = "128k stereo";
    fields.country = "\xD0\xA0\xD0\xA4";  // Cyrillic does not survive
    addstation(table, fields, 1);
    EXPECT_EQ(table.station(1).name.text(), std::string(100, 'n'));
    EXPECT_EQ(table.station(1).speed.text(), "128k stere");
    EXPECT_EQ(table.station(1).country.text(), "??");
}

TEST(StationEditing, EditKeepsReservedAndStampsTheTime)
{
    TStationTable table = tablewith({"Old"});
    table.station(1).reserved.settext("keep");
    auto fields = fieldsof(table.station(1));
    fields.name = "Renamed";
    fields.favorite = true;
    editstation(table, 1, fields, 47000.0);
    EXPECT_EQ(table.station(1).name.text(), "Renamed");
    EXPECT_TRUE(table.station(1).isfavorite());
    EXPECT_EQ(table.station(1).reserved.text(), "keep");
    EXPECT_EQ(table.station(1).modified(), 47000.0);
}

TEST(StationEditing, DeleteMovesLaterStationsDown)
{
    TStationTable table = tablewith({"a", "b", "c"});
    deletestation(table, 2);
    ASSERT_EQ(table.count(), 2);
    EXPECT_EQ(table.station(2).name.text(), "c");
}

TEST(StationEditing, RowAfterDelete)
{
    EXPECT_EQ(rowafterdelete(0, 3), 0);
    EXPECT_EQ(rowafterdelete(3, 3), 2);  // the last row was deleted
    EXPECT_EQ(rowafterdelete(0, 0), -1);
}
