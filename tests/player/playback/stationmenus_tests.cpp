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

StationTable tableof(const std::vector<TMenuStation>& stations)
{
    StationTable table;
    for (const auto& s : stations) {
        StationRecord& station = table.append();
        station.name.setText(s.name);
        station.category.setText(s.genre);
        station.country.setText(s.country);
        station.streamUrl.setText("http://s.example/" + s.name);
        station.setTv(s.tv);
        station.setFavorite(s.favorite);
    }
    return table;
}

std::vector<std::string> captions(const StationMenuItem& parent)
{
    std::vector<std::string> result;
    for (const auto& item : parent.items)
        result.push_back(item.caption);
    return result;
}

std::vector<int> tags(const StationMenuItem& parent)
{
    std::vector<int> result;
    for (const auto& item : parent.items)
        result.push_back(item.tag);
    return result;
}

TEST(StationMenus, AnEmptyTableGivesFourEmptySubmenus)
{
    const auto menus = createStationMenus(StationTable{});
    EXPECT_TRUE(menus.radioByGenre.items.empty());
    EXPECT_TRUE(menus.tvByGenre.items.empty());
    EXPECT_TRUE(menus.radioByCountry.items.empty());
    EXPECT_TRUE(menus.tvByCountry.items.empty());
}

TEST(StationMenus, GroupsByKindAndKeySortedWithoutRegardToCase)
{
    const auto table = tableof({{"Zeta", "rock", "UK"},
                                {"alpha", "Jazz", "France"},
                                {"News 24", "News", "UK", true},
                                {"Beta", "  rock ", " uk"},
                                {"", "", ""}});
    const auto menus = createStationMenus(table);
    EXPECT_THAT(captions(menus.radioByGenre), ElementsAre("Jazz", "rock", "Unknown"));
    EXPECT_THAT(captions(menus.radioByCountry), ElementsAre("France", "uk", "UK", "Unknown"));
    EXPECT_THAT(captions(menus.tvByGenre), ElementsAre("News"));
    EXPECT_THAT(captions(menus.tvByCountry), ElementsAre("UK"));
    // Genres that differ only by spaces round them share a group; a case difference does not.
    EXPECT_THAT(captions(menus.radioByGenre.items[1]), ElementsAre("Beta", "Zeta"));
    EXPECT_THAT(tags(menus.radioByGenre.items[1]), ElementsAre(4, 1));
    EXPECT_THAT(captions(menus.radioByGenre.items[2]), ElementsAre("Unknown"));
    EXPECT_TRUE(menus.radioByGenre.items[1].items[0].playsStation);
    EXPECT_FALSE(menus.radioByGenre.items[1].playsStation);
}

TEST(StationMenus, CaseDifferentGenresAreNeighboursTheLaterFirst)
{
    const auto menu =
        fillStationMenu(tableof({{"A", "Pop"}, {"B", "Jazz"}, {"C", "pop"}}), false, StationMenuKey::genre);
    EXPECT_THAT(captions(menu), ElementsAre("Jazz", "pop", "Pop"));
}

TEST(StationMenus, EqualNamesInOneGroupAppearInReverseTableOrder)
{
    const auto menu =
        fillStationMenu(tableof({{"Same", "G"}, {"Other", "G"}, {"same", "G"}}), false, StationMenuKey::genre);
    EXPECT_THAT(captions(menu.items[0]), ElementsAre("Other", "same", "Same"));
    EXPECT_THAT(tags(menu.items[0]), ElementsAre(2, 3, 1));
}

TEST(StationMenus, UnknownSortsAmongTheGenresByThatWord)
{
    const auto menu =
        fillStationMenu(tableof({{"A", "Zouk"}, {"B", ""}, {"C", "Ambient"}}), false, StationMenuKey::genre);
    EXPECT_THAT(captions(menu), ElementsAre("Ambient", "Unknown", "Zouk"));
}

TEST(StationMenus, FavouritesHiddenInTheListAreStillThere)
{
    const auto menu =
        fillStationMenu(tableof({{"Fav", "G", "", false, true}, {"Plain", "G"}}), false, StationMenuKey::genre);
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
    StationMenuItem parent;
    for (const auto& caption : GetParam().existing)
        parent.items.push_back({caption, 0, false, {}});
    const auto& item = addSubItem(parent, GetParam().caption, true, 7);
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
    rig.addStation("Radio", "http://s.example/radio");
    rig.addStation("Tv", "http://s.example/tv", false, true);
    const auto menus = createStationMenus(rig.table);
    // The list shows radio; the TV station from the menu still plays.
    rig.core->playStation(menus.tvByGenre.items[0].items[0].tag);
    EXPECT_EQ(rig.log.back(), "mpv.play http://s.example/tv");
}
}
