/*
 * Tests the list built from a station table: the text of a row, which stations the filters let
 * through, the sort order, and the explanation for a station that is hidden. Filling the list
 * filters and sorts the table, and each row remembers the index of its station. Rows count from 0
 * and stations from 1, so the two must not be mixed.
 */
#include "player/catalogue/stationlist.h"

#include <gtest/gtest.h>

namespace {
StationRecord station(const std::string& name, const std::string& speed = "", bool tv = false, bool favorite = false)
{
    StationRecord s;
    s.name.setText(name);
    s.speed.setText(speed);
    s.setTv(tv);
    s.setFavorite(favorite);
    return s;
}

std::vector<std::string> texts(const StationList& list)
{
    std::vector<std::string> result;
    for (const auto& row : list.rows())
        result.push_back(row.text);
    return result;
}
}

TEST(StationList, RowTextShowsNameSpeedAndFavourite)
{
    // Two blanks always follow the name, then the speed in brackets if there is one, then a blank
    // and the star. Without a speed the favourite therefore has three blanks before its star. The
    // speed is trimmed but the name is shown as stored.
    EXPECT_EQ(stationText(station("Jazz One", "128k", false, true)), "Jazz One  (128k) *");
    EXPECT_EQ(stationText(station("Jazz One")), "Jazz One  ");
    EXPECT_EQ(stationText(station("Jazz One", "", false, true)), "Jazz One   *");
    EXPECT_EQ(stationText(station(" Jazz ", " 64k\t")), " Jazz   (64k)");
}

TEST(StationList, BandwidthChoiceReadsTheSpeedAsANumber)
{
    struct Case {
        const char* speed;
        bool shownbroadband;
        bool showndialup;
    };
    // The limit lies between 56, which counts as dial-up only, and 57, which counts as broadband
    // only. A number may have a sign, leading blanks and a unit directly behind it. A speed that
    // doesn't read this way, such as "128 KB" with its inner blank, "1.5M" or an empty one, is
    // shown under both choices.
    const Case cases[] = {
        {"56k", false, true},   {"57k", true, false},    {"0", false, true},   {"128 KB", true, true},
        {"128KB", true, false}, {"56 kbps", true, true}, {"56 K", true, true}, {"", true, true},
        {"1.5M", true, true},   {"kb", true, true},      {"-3k", false, true}, {"+300", true, false},
        {" 32", false, true},
    };
    for (const auto& c : cases) {
        const auto s = station("x", c.speed);
        EXPECT_FALSE(excludedByBandwidth(s, BandwidthChoice::all)) << c.speed;
        EXPECT_EQ(!excludedByBandwidth(s, BandwidthChoice::broadband), c.shownbroadband) << c.speed;
        EXPECT_EQ(!excludedByBandwidth(s, BandwidthChoice::dialup), c.showndialup) << c.speed;
    }
}

class FilledList : public ::testing::Test {
protected:
    void SetUp() override
    {
        table.append(station("beta", "128k"));  // 1
        table.append(station("Alpha", "56k", false, true));  // 2
        table.append(station("Zulu TV", "", true));  // 3
        // The literal is split because the c of "cho" is a hex digit and would otherwise be taken
        // into the escape before it.
        table.append(station("\xC3\x89"
                             "cho",
                             "32k"));  // 4, "Écho"
        table.append(station("alpha", "56k", false, true));  // 5, same text but for case
        table.append(station("News TV", "300k", true, true));  // 6
    }
    StationList fill(ListFilters filters)
    {
        StationList list;
        list.fillList(table, filters);
        return list;
    }
    StationTable table;
};

TEST_F(FilledList, RadioRowsAreSortedWithoutRegardToCase)
{
    const auto list = fill({});
    EXPECT_EQ(texts(list),
              (std::vector<std::string>{"Alpha  (56k) *", "alpha  (56k) *", "beta  (128k)",
                                        "\xC3\x89"
                                        "cho  (32k)"}));
    // Stations 2 and 5 are equal but for case and keep their table order.
    EXPECT_EQ(list.stationIndexOf(0), 2);
    EXPECT_EQ(list.stationIndexOf(1), 5);
    EXPECT_EQ(list.stationIndexOf(3), 4);
}

TEST_F(FilledList, FiltersCombine)
{
    // The first flag chooses radio or TV, the second keeps only favourites, and the bandwidth
    // choice is applied on top.
    EXPECT_EQ(texts(fill({false, false, BandwidthChoice::all})),
              (std::vector<std::string>{"News TV  (300k) *", "Zulu TV  "}));
    EXPECT_EQ(texts(fill({false, true, BandwidthChoice::all})), (std::vector<std::string>{"News TV  (300k) *"}));
    EXPECT_EQ(texts(fill({true, false, BandwidthChoice::broadband})), (std::vector<std::string>{"beta  (128k)"}));
    // The only favourite TV station runs at 300k, so dial-up leaves nothing.
    EXPECT_EQ(fill({false, true, BandwidthChoice::dialup}).rowCount(), 0);
}

TEST_F(FilledList, ReplacingATextKeepsTheRowInPlace)
{
    auto list = fill({});
    // Zzz would sort last, but the list isn't sorted again, so a row number held by the caller
    // stays good.
    list.replaceText(0, "Zzz");
    EXPECT_EQ(list.rows()[0].text, "Zzz");
    EXPECT_EQ(list.stationIndexOf(0), 2);
}

TEST_F(FilledList, FindrowIgnoresCase)
{
    const auto list = fill({});
    EXPECT_EQ(list.findRow("BETA  (128k)"), 2);
    // Case is ignored outside ASCII too: the lower-case é finds the row written with É.
    EXPECT_EQ(list.findRow("\xC3\xA9"
                           "CHO  (32k)"),
              3);
    EXPECT_EQ(list.findRow("missing"), -1);
}

TEST(StationListEmpty, AnEmptyTableGivesNoRows)
{
    StationList list;
    list.fillList(StationTable{}, {});
    EXPECT_EQ(list.rowCount(), 0);
}

TEST(StationList, AHiddenStationIsToldWhy)
{
    const ListFilters favourites{true, true, BandwidthChoice::all};
    const ListFilters dialup{true, false, BandwidthChoice::dialup};
    const ListFilters tv{false, false, BandwidthChoice::all};
    // An empty text means that the filters do show the station. The others are told which filter
    // hides them.
    const struct {
        StationRecord station;
        ListFilters filters;
        std::string text;
    } cases[] = {
        {station("A", "128"), favourites,
         "\u201CA\u201D is in your stations but not shown: \u201CFavorites only\u201D is on."},
        {station("A", "128"), dialup,
         "\u201CA\u201D is in your stations but not shown: the bandwidth choice leaves it out."},
        {station("A"), tv, "\u201CA\u201D is in your stations but not shown: it is a radio station."},
        {station("A", "128", false, true), favourites, ""},
        {station("A", "32"), dialup, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hiddenStationText(c.station, "A", c.filters), c.text);
}
