/*
 * Checks how a publisher's catalogue is merged into the user's station table, how its raw bytes
 * are cut into records, and how the outcome is worded for the user. Helpers fill a StationTable
 * from short specs and build a publisher file as bytes; updateStations or readNewRecords then
 * works on those bytes, and the tests compare the table and the UpdateCounts. The bytes come in
 * pieces of 858, the first being the header and the rest one station each. Several rules sit in
 * value tables, where a new case is one more row.
 */
#include "player/catalogue/update.h"
#include "tests/support/catalogues.h"

#include <gtest/gtest.h>

namespace {
// One merge run. The rows of `after` are compared by position, so they list the user's stations
// first, in their old order, then the new ones in the publisher's order.
struct TMergeCase {
    const char* what;
    std::vector<TStationSpec> mine;
    std::vector<TStationSpec> publisher;
    int added;
    int updated;
    // The table afterwards: names with their revision and favourite mark.
    std::vector<TStationSpec> after;
};

class MergeTests : public ::testing::TestWithParam<TMergeCase> {};

TEST_P(MergeTests, AddsNewAndReplacesNewerKeepingFavourites)
{
    const auto& c = GetParam();
    StationTable table;
    fill(table, c.mine);
    const UpdateCounts counts = updateStations(publisherfile(c.publisher), table);
    EXPECT_EQ(counts.added, c.added) << c.what;
    EXPECT_EQ(counts.updated, c.updated) << c.what;
    // Stops here when the sizes differ, since the loop below reads c.after by the table's own
    // count and could run past its end.
    ASSERT_EQ(table.count(), static_cast<int>(c.after.size())) << c.what;
    for (int i = 1; i <= table.count(); ++i) {
        // Table positions start at 1, vector positions at 0.
        const auto& want = c.after[static_cast<std::size_t>(i - 1)];
        EXPECT_EQ(table.station(i).name.text(), want.name) << c.what;
        EXPECT_EQ(table.station(i).modified(), want.modified) << c.what << " " << want.name;
        EXPECT_EQ(table.station(i).isFavorite(), want.favorite) << c.what << " " << want.name;
    }
}

// A station is matched by its trimmed, case-sensitive name and replaced only by a higher revision.
// Replacing takes over the publisher's spelling, so " A " at 1 against "A  " at 2 ends as "A  ",
// but the favourite mark stays the user's, set or not. A name the user has changed no longer
// matches, so the old one is added again. In the last row A at 1 is appended and A at 3 then
// updates that new row: 1 added, 1 updated, one station in the table.
INSTANTIATE_TEST_SUITE_P(
    Table, MergeTests,
    ::testing::Values(
        TMergeCase{"same revisions", {{"A", 5}, {"B", 6}}, {{"A", 5}, {"B", 6}}, 0, 0, {{"A", 5}, {"B", 6}}},
        TMergeCase{"one new, one newer",
                   {{"A", 5, true}, {"B", 6}},
                   {{"A", 7}, {"C", 1}},
                   1,
                   1,
                   {{"A", 7, true}, {"B", 6}, {"C", 1}}},
        TMergeCase{"older keeps the user's copy", {{"A", 9}}, {{"A", 7}}, 0, 0, {{"A", 9}}},
        TMergeCase{
            "newer loses the publisher's favourite mark", {{"A", 1, false}}, {{"A", 2, true}}, 0, 1, {{"A", 2, false}}},
        TMergeCase{"case-different names are different stations",
                   {{"Radio X", 1}},
                   {{"radio x", 1}},
                   1,
                   0,
                   {{"Radio X", 1}, {"radio x", 1}}},
        TMergeCase{"names compare trimmed", {{" A ", 1}}, {{"A  ", 2}}, 0, 1, {{"A  ", 2}}},
        TMergeCase{"renamed station comes back",
                   {{"New name", 1}},
                   {{"Old name", 1}},
                   1,
                   0,
                   {{"New name", 1}, {"Old name", 1}}},
        TMergeCase{"two new", {}, {{"A", 1}, {"B", 1}}, 2, 0, {{"A", 1}, {"B", 1}}},
        TMergeCase{"appended earlier in the run are matched", {}, {{"A", 1}, {"A", 3}}, 1, 1, {{"A", 3}}}));

TEST(Merge, StationsBeyondTheTablesRoomAreDropped)
{
    StationTable table;
    std::vector<TStationSpec> mine;
    // Leaves exactly one free place.
    for (int i = 0; i < maxStations - 1; ++i)
        mine.push_back({"S" + std::to_string(i), 1});
    fill(table, mine);
    // New 1 takes the last free place, New 2 finds none and goes to notAdded, and S0 still moves
    // from revision 1 to 2, because an update needs no place.
    const auto counts = updateStations(publisherfile({{"New 1", 1}, {"New 2", 1}, {"S0", 2}}), table);
    EXPECT_EQ(counts.added, 1);
    EXPECT_EQ(counts.updated, 1);
    EXPECT_EQ(counts.notAdded, 1);
    EXPECT_EQ(table.count(), maxStations);
    EXPECT_EQ(table.station(maxStations).name.text(), "New 1");
}

struct TVersionCase {
    const char* header;
    // True when the station's revision of 42 must survive the reading, false when it must come out
    // as 0.
    bool revisionskept;
};
class ReadNewRecordsVersion : public ::testing::TestWithParam<TVersionCase> {};

TEST_P(ReadNewRecordsVersion, OldHeadersClearRevisionsButKeepMp3Pro)
{
    StationRecord station = makestation({"A", 42});
    station.setMp3Pro(true);
    // The header is a station record too, with the version text in its name field, so it takes up
    // as many bytes as a station.
    StationRecord header;
    header.name.setBytes(GetParam().header);
    const std::string bytes = std::string(bytesOf(header)) + std::string(bytesOf(station));
    StationTable updates;
    readNewRecords(bytes, updates);
    ASSERT_EQ(updates.count(), 1);
    EXPECT_EQ(updates.station(1).modified(), GetParam().revisionskept ? 42.0 : 0.0) << GetParam().header;
    EXPECT_TRUE(updates.station(1).isMp3Pro()) << GetParam().header;
}

INSTANTIATE_TEST_SUITE_P(Table, ReadNewRecordsVersion,
                         ::testing::Values(TVersionCase{":2.14", true}, TVersionCase{":1.38", true},
                                           TVersionCase{":1.4", true}, TVersionCase{":1.2", false},
                                           TVersionCase{":abc", false}, TVersionCase{"2.14", false},
                                           TVersionCase{"", false}));

TEST(ReadNewRecords, AVersion12FileAddsButUpdatesNothing)
{
    StationTable table;
    fill(table, {{"A", 5}});
    // The 1.2 header turns both revisions of 9 into 0. A at 0 is not newer than the user's 5 and
    // stays as it is, while B is added whatever its revision, because its name is not in the
    // table.
    const auto counts = updateStations(publisherfile({{"A", 9}, {"B", 9}}, ":1.2"), table);
    EXPECT_EQ(counts.added, 1);
    EXPECT_EQ(counts.updated, 0);
}

struct TShortBodyCase {
    const char* what;
    std::size_t size;
    int records;
};
class ReadNewRecordsLength : public ::testing::TestWithParam<TShortBodyCase> {};

TEST_P(ReadNewRecordsLength, IncompletePiecesAreIgnored)
{
    std::string bytes = publisherfile({{"A", 1}, {"B", 1}});
    // Cuts the file to the size under test. With 858 + 857 bytes the first station is one byte
    // short, so no record comes out.
    bytes.resize(GetParam().size, 'z');
    StationTable updates;
    readNewRecords(bytes, updates);
    EXPECT_EQ(updates.count(), GetParam().records) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Table, ReadNewRecordsLength,
                         ::testing::Values(TShortBodyCase{"empty", 0, 0}, TShortBodyCase{"part of a header", 100, 0},
                                           TShortBodyCase{"header alone", 858, 0},
                                           TShortBodyCase{"header and a part", 858 + 857, 0},
                                           TShortBodyCase{"one record", 2 * 858, 1},
                                           TShortBodyCase{"one and a part", 2 * 858 + 5, 1},
                                           TShortBodyCase{"two records", 3 * 858, 2}));

TEST(ReadNewRecords, ABodyThatIsNotACatalogueGivesMeaninglessRecords)
{
    StationTable updates;
    // Content is not checked at this level: 3 * 858 bytes give a header and two records whatever
    // they hold, so a count above 0 does not prove that the bytes were a catalogue.
    readNewRecords(std::string(3 * 858, 'x'), updates);
    EXPECT_EQ(updates.count(), 2);
}

struct TReportCase {
    // Filled by position: added, updated, then notAdded.
    UpdateCounts counts;
    const char* text;
};
class UpdateReport : public ::testing::TestWithParam<TReportCase> {};

TEST_P(UpdateReport, CountsWithTheirWords)
{
    EXPECT_EQ(updateReport(GetParam().counts), GetParam().text);
}

// As soon as either added or updated is not 0, both lines appear, hence "Updated 0 stations". The
// line about missing room stands alone when both are 0 and comes last otherwise. Only a count of 1
// takes the singular.
INSTANTIATE_TEST_SUITE_P(Table, UpdateReport,
                         ::testing::Values(TReportCase{{0, 0}, "You already have the most recent update"},
                                           TReportCase{{1, 1}, "Added 1 station\r\rUpdated 1 station"},
                                           TReportCase{{2, 0}, "Added 2 stations\r\rUpdated 0 stations"},
                                           TReportCase{{3, 1}, "Added 3 stations\r\rUpdated 1 station"},
                                           TReportCase{{0, 12}, "Added 0 stations\r\rUpdated 12 stations"},
                                           TReportCase{{0, 0, 5},
                                                       "5 new stations could not be added: the station list is "
                                                       "full (500)"},
                                           TReportCase{{0, 0, 1},
                                                       "1 new station could not be added: the station list is "
                                                       "full (500)"},
                                           TReportCase{{1, 2, 3},
                                                       "Added 1 station\r\rUpdated 2 stations\r\r3 new stations "
                                                       "could not be added: the station list is full (500)"}));
}

TEST(Update, EveryNewStationWithoutRoomIsCounted)
{
    StationTable table;
    std::vector<TStationSpec> mine;
    for (int i = 0; i < 11; ++i)
        mine.push_back({"Mine " + std::to_string(i), 1});
    fill(table, mine);
    std::vector<TStationSpec> publisher;
    for (int i = 0; i < 600; ++i)
        publisher.push_back({"New " + std::to_string(i), 1});
    publisher.push_back({"Mine 3", 2});  // past the first 500 of the file, still an update
    const auto counts = updateStations(publisherfile(publisher), table);
    // With the 500 places that the report names, 489 of the 600 new stations fit beside the user's
    // 11, and the other 111 are counted in notAdded.
    EXPECT_EQ(counts.added, maxStations - 11);
    EXPECT_EQ(counts.notAdded, 600 - (maxStations - 11));
    EXPECT_EQ(counts.updated, 1);
    EXPECT_FALSE(counts.refused);
    EXPECT_EQ(table.count(), maxStations);
}

TEST(Update, AFileThatEndsInsideAStationChangesNothing)
{
    StationTable table;
    fill(table, {{"A", 1}});
    const std::string whole = publisherfile({{"A", 5}, {"B", 1}});
    // The cuts leave the last station one byte short, then one byte of it, then the header plus
    // one byte. In the first two A is complete and newer, yet it is not applied either: the file
    // is refused as a whole.
    for (const std::size_t cut : {std::size_t{1}, std::size_t{857}, whole.size() - 858 - 1}) {
        // A fresh copy, so that a change made in one round cannot carry over to the next.
        StationTable copy = table;
        const auto counts = updateStations(whole.substr(0, whole.size() - cut), copy);
        EXPECT_TRUE(counts.refused) << cut;
        EXPECT_EQ(copy.count(), 1) << cut;
        EXPECT_EQ(copy.station(1).modified(), table.station(1).modified()) << cut;
        EXPECT_NE(updateReport(counts).find("nothing was changed"), std::string::npos);
    }
}
