#include "player/catalogue/stationmenus.h"
#include "tests/player/playback/corerig.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace {
struct TMenuStation {
    std::string name;
    std::string genre{};
    std::string country{};
    bool tv = false;
    bool favorite = false;
};

TStationTable tableof(const std::vector<TMenuStation>& stations)
{
    TStationTable table;
    for (const auto& s : stations) {
        TStationRec& station = table.append();
        station.name.settext(s.name);
        station.category.settext(s.genre);
        station.country.settext(s.country);
        station.streamurl.settext("http://s.example/" + s.name);
        station.settv(s.tv);
        station.setfavorite(s.favorite);
    }
    return table;
}

std::vector<std::string> captions(const TStationMenuItem& parent)
{
    std::vector<std::string> result;
    for (const auto& item : parent.items)
        result.push_back(item.caption);
    return result;
}

std::vector<int> tags(const TStationMenuItem& parent)
{
    std::vector<int> result;
    for (const auto& item : parent.items)
        result.push_back(item.tag);
    return result;
}

TEST(StationMenus, AnEmptyTableGivesFourEmptySubmenus)
{
    const auto menus = createstationsmenu(TStationTable{});
    EXPECT_TRUE(menus.radiobygenre.items.empty());
    EXPECT_TRUE(menus.tvbygenre.items.empty());
    EXPECT_TRUE(menus.radiobycountry.items.empty());
    EXPECT_TRUE(menus.tvbycountry.items.empty());
}

TEST(StationMenus, GroupsByKindAndKeySortedWithoutRegardToCase)
{
    const auto table = tableof({{"Zeta", "rock", "UK"},
                                {"alpha", "Jazz", "France"},
                                {"News 24", "News", "UK", true},
                                {"Beta", "  rock ", " uk"},
                                {"", "", ""}});
    const auto menus = createstationsmenu(table);
    EXPECT_THAT(captions(menus.radiobygenre), ElementsAre("Jazz", "rock", "Unknown"));
    EXPECT_THAT(captions(menus.radiobycountry), ElementsAre("France", "uk", "UK", "Unknown"));
    EXPECT_THAT(captions(menus.tvbygenre), ElementsAre("News"));
    EXPECT_THAT(captions(menus.tvbycountry), ElementsAre("UK"));
    // Genres that differ only by spaces round them share a group; a case difference does not.
    EXPECT_THAT(captions(menus.radiobygenre.items[1]), ElementsAre("Beta", "Zeta"));
    EXPECT_THAT(tags(menus.radiobygenre.items[1]), ElementsAre(4, 1));
    EXPECT_THAT(captions(menus.radiobygenre.items[2]), ElementsAre("Unknown"));
    EXPECT_TRUE(menus.radiobygenre.items[1].items[0].playsstation);
    EXPECT_FALSE(menus.radiobygenre.items[1].playsstation);
}

TEST(StationMenus, CaseDifferentGenresAreNeighboursTheLaterFirst)
{
    const auto menu =
        fillstationmenu(tableof({{"A", "Pop"}, {"B", "Jazz"}, {"C", "pop"}}), false, TStationMenuKey::genre);
    EXPECT_THAT(captions(menu), ElementsAre("Jazz", "pop", "Pop"));
}

TEST(StationMenus, EqualNamesInOneGroupAppearInReverseTableOrder)
{
    const auto menu =
        fillstationmenu(tableof({{"Same", "G"}, {"Other", "G"}, {"same", "G"}}), false, TStationMenuKey::genre);
    EXPECT_THAT(captions(menu.items[0]), ElementsAre("Other", "same", "Same"));
    EXPECT_THAT(tags(menu.items[0]), ElementsAre(2, 3, 1));
}

TEST(StationMenus, UnknownSortsAmongTheGenresByThatWord)
{
    const auto menu =
        fillstationmenu(tableof({{"A", "Zouk"}, {"B", ""}, {"C", "Ambient"}}), false, TStationMenuKey::genre);
    EXPECT_THAT(captions(menu), ElementsAre("Ambient", "Unknown", "Zouk"));
}

TEST(StationMenus, FavouritesHiddenInTheListAreStillThere)
{
    const auto menu =
        fillstationmenu(tableof({{"Fav", "G", "", false, true}, {"Plain", "G"}}), false, TStationMenuKey::genre);
    EXPECT_THAT(captions(menu.items[0]), ElementsAre("Fav", "Plain"));
}

struct TInsertCase {
    std::vector<std::string> existing;
    const char* caption;
    std::vector<std::string> after;
};
class AddSubItemOrder : public ::testing::TestWithParam<TInsertCase> {};

TEST_P(AddSubItemOrder, InsertsBeforeTheFirstNotSmaller)
{
    TStationMenuItem parent;
    for (const auto& caption : GetParam().existing)
        parent.items.push_back({caption, 0, false, {}});
    const auto& item = AddSubItem(parent, GetParam().caption, true, 7);
    EXPECT_EQ(item.tag, 7);
    EXPECT_EQ(captions(parent), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AddSubItemOrder,
    ::testing::Values(TInsertCase{{}, "  b  ", {"b"}}, TInsertCase{{"a", "c"}, "B", {"a", "B", "c"}},
                      TInsertCase{{"a", "c"}, "z", {"a", "c", "z"}}, TInsertCase{{"abc"}, "ABC", {"ABC", "abc"}},
                      // "_" (0x5F) sorts after every capital, and keys are in capitals
                      TInsertCase{{"_x"}, "y", {"y", "_x"}}, TInsertCase{{"Zz"}, "_x", {"Zz", "_x"}}));

TEST(StationMenus, ChoosingAStationItemPlaysItThroughPlayfile)
{
    TCoreRig rig;
    rig.addstation("Radio", "http://s.example/radio");
    rig.addstation("Tv", "http://s.example/tv", false, true);
    const auto menus = createstationsmenu(rig.table);
    // The list shows radio; the TV station from the menu still plays.
    rig.core->playStation(menus.tvbygenre.items[0].items[0].tag);
    EXPECT_EQ(rig.log.back(), "mpv.play http://s.example/tv");
}
}
