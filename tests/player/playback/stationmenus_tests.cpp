/*
 * Checks how stations become nested menus: grouped by genre or country, radio apart from TV,
 * sorted without regard to case, and split into subgroups when a menu grows too long. Tests build
 * a station table from short rows, create menus from it and compare captions and tags. A tag is
 * the station's position in the table counted from 1, so it shows both the order of the entries
 * and which station an entry plays. The last test passes such a tag to the player core and checks
 * the address that is played.
 */
#include "player/catalogue/stationmenus.h"
#include "tests/player/playback/corerig.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <numeric>

using ::testing::ElementsAre;

namespace {
struct TMenuStation {
    std::string name;
    std::string genre{};
    std::string country{};
    bool tv = false;
    bool favorite = false;
};

// Appends the rows in order, so the first row becomes station 1, and the tags expected by the
// tests can be read off the rows. The address is made from the name to differ between stations
// with different names.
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

// Reads one level only; the entries of a submenu need a call of their own on that submenu.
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
    // The four submenus exist even without stations, so code that shows them needs no special case
    // for an empty table.
    const auto menus = createStationMenus(StationTable{});
    EXPECT_TRUE(menus.radioByGenre.items.empty());
    EXPECT_TRUE(menus.tvByGenre.items.empty());
    EXPECT_TRUE(menus.radioByCountry.items.empty());
    EXPECT_TRUE(menus.tvByCountry.items.empty());
}

TEST(StationMenus, GroupsByKindAndKeySortedWithoutRegardToCase)
{
    // The rows cover both kinds, a key with spaces round it, keys that differ in case, and a
    // station with no name, genre or country. The row marked true is the only TV station, so its
    // genre and country must not show up among the radio groups.
    const auto table = tableof({{"Zeta", "rock", "UK"},
                                {"alpha", "Jazz", "France"},
                                {"News 24", "News", "UK", true},
                                {"Beta", "  rock ", " uk"},
                                {"", "", ""}});
    const auto menus = createStationMenus(table);
    EXPECT_THAT(captions(menus.radioByGenre), ElementsAre("Jazz", "rock", "Unknown"));
    // "UK" is row 1 and " uk" is row 4. Without the space they still differ in case, so they make
    // two groups, and the one added later comes first.
    EXPECT_THAT(captions(menus.radioByCountry), ElementsAre("France", "uk", "UK", "Unknown"));
    EXPECT_THAT(captions(menus.tvByGenre), ElementsAre("News"));
    EXPECT_THAT(captions(menus.tvByCountry), ElementsAre("UK"));
    // Genres that differ only by spaces round them share a group; a case difference does not.
    EXPECT_THAT(captions(menus.radioByGenre.items[1]), ElementsAre("Beta", "Zeta"));
    // Beta is row 4 and Zeta is row 1: the menu is sorted by name, while the tags keep pointing to
    // the table rows.
    EXPECT_THAT(tags(menus.radioByGenre.items[1]), ElementsAre(4, 1));
    // Row 5 has neither genre nor name, so "Unknown" stands in for both, first as the group's
    // caption and then as the station's.
    EXPECT_THAT(captions(menus.radioByGenre.items[2]), ElementsAre("Unknown"));
    // An entry either plays a station or opens a submenu. The flag tells the two apart, so it must
    // be false on the genre and true on the station inside it.
    EXPECT_TRUE(menus.radioByGenre.items[1].items[0].playsStation);
    EXPECT_FALSE(menus.radioByGenre.items[1].playsStation);
}

TEST(StationMenus, CaseDifferentGenresAreNeighboursTheLaterFirst)
{
    // "Pop" is added first and "pop" last. They compare as equal, and a new entry goes before the
    // first one that is not smaller, which puts "pop" in front.
    const auto menu =
        fillStationMenu(tableof({{"A", "Pop"}, {"B", "Jazz"}, {"C", "pop"}}), false, StationMenuKey::genre);
    EXPECT_THAT(captions(menu), ElementsAre("Jazz", "pop", "Pop"));
}

TEST(StationMenus, EqualNamesInOneGroupAppearInReverseTableOrder)
{
    const auto menu =
        fillStationMenu(tableof({{"Same", "G"}, {"Other", "G"}, {"same", "G"}}), false, StationMenuKey::genre);
    EXPECT_THAT(captions(menu.items[0]), ElementsAre("Other", "same", "Same"));
    // "Same" is row 1 and "same" is row 3. The later row is inserted before its equal, so after
    // "Other" (2) the tags run 3, 1.
    EXPECT_THAT(tags(menu.items[0]), ElementsAre(2, 3, 1));
}

TEST(StationMenus, UnknownSortsAmongTheGenresByThatWord)
{
    const auto menu =
        fillStationMenu(tableof({{"A", "Zouk"}, {"B", ""}, {"C", "Ambient"}}), false, StationMenuKey::genre);
    // An empty genre gets no fixed place at either end: "Unknown" is sorted like any other caption
    // and lands between "Ambient" and "Zouk".
    EXPECT_THAT(captions(menu), ElementsAre("Ambient", "Unknown", "Zouk"));
}

TEST(StationMenus, FavouritesHiddenInTheListAreStillThere)
{
    // The menu is filled from the table, a kind and a key, with no list filter passed in, so a
    // favourite must appear beside the plain station.
    const auto menu =
        fillStationMenu(tableof({{"Fav", "G", "", false, true}, {"Plain", "G"}}), false, StationMenuKey::genre);
    EXPECT_THAT(captions(menu.items[0]), ElementsAre("Fav", "Plain"));
}

// One insertion: the captions already in the menu, the caption to add, and the captions expected
// afterwards.
struct TInsertCase {
    std::vector<std::string> existing;
    const char* caption;
    std::vector<std::string> after;
};
class AddSubItemOrder : public ::testing::TestWithParam<TInsertCase> {};

TEST_P(AddSubItemOrder, InsertsBeforeTheFirstNotSmaller)
{
    StationMenuItem parent;
    // Existing entries are pushed directly, not through addSubItem(), so the case itself fixes
    // their order; it must already be sorted for the insertion to be meaningful.
    for (const auto& caption : GetParam().existing)
        parent.items.push_back({caption, 0, false, {}});
    const auto& item = addSubItem(parent, GetParam().caption, true, 7);
    EXPECT_EQ(item.tag, 7);
    EXPECT_EQ(captions(parent), GetParam().after);
}

// The cases cover an empty menu with a caption that needs trimming, a place in the middle, the
// end, and an equal key. For "B" among "a" and "c", the key "B" is greater than "A" but not than
// "C", so it goes before "c".
INSTANTIATE_TEST_SUITE_P(
    Table, AddSubItemOrder,
    ::testing::Values(TInsertCase{{}, "  b  ", {"b"}}, TInsertCase{{"a", "c"}, "B", {"a", "B", "c"}},
                      TInsertCase{{"a", "c"}, "z", {"a", "c", "z"}}, TInsertCase{{"abc"}, "ABC", {"ABC", "abc"}},
                      // "_" (0x5F) sorts after every capital, and keys are in capitals
                      TInsertCase{{"_x"}, "y", {"y", "_x"}}, TInsertCase{{"Zz"}, "_x", {"Zz", "_x"}}));

std::vector<StationMenuItem> itemsnamed(const std::vector<std::string>& names)
{
    std::vector<StationMenuItem> items;
    // Tags run from 1 in the order of the names, which lets a test prove after a split that no
    // station was lost, doubled or moved.
    for (std::size_t i = 0; i < names.size(); ++i)
        items.push_back({names[i], static_cast<int>(i) + 1, true, {}});
    return items;
}

std::vector<std::string> numbered(const std::string& stem, int count)
{
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        const std::string number = std::to_string(i);
        // Pads to three digits so that byte order equals number order: 7 gives "007" and 42 gives
        // "042". The min() keeps the unsigned subtraction from wrapping when a number has more
        // than three digits.
        names.push_back(stem + std::string(3 - std::min<std::size_t>(3, number.size()), '0') + number);
    }
    return names;
}

// Every menu of the tree holds at most limit entries; the stations come out in their order.
void expectwithinlimit(const std::vector<StationMenuItem>& items, std::size_t limit, std::vector<int>& stations)
{
    EXPECT_LE(items.size(), limit);
    for (const auto& item : items) {
        if (item.playsStation) {
            stations.push_back(item.tag);
            continue;
        }
        // An entry that plays nothing must be a group with something in it; the walk then goes
        // into it with the same limit, so nested groups are checked as strictly as the top level.
        EXPECT_FALSE(item.items.empty()) << item.caption;
        expectwithinlimit(item.items, limit, stations);
    }
}

struct TSplitCase {
    const char* what;
    std::vector<std::string> names;
    std::size_t limit;
    std::vector<std::string> top;
    // The captions inside the top menu's first entry, when it is a group.
    std::vector<std::string> firstgroup{};
};
class SplitLongMenu : public ::testing::TestWithParam<TSplitCase> {};

// Checks the top captions, then the first group if the case names one, then the whole tree. The
// tags collected from the tree must read 1 to n, since splitting may add levels but must not
// reorder stations.
TEST_P(SplitLongMenu, GroupsByLeadingLettersWithinTheLimit)
{
    const TSplitCase& c = GetParam();
    const auto split = splitLongMenu(itemsnamed(c.names), c.limit);
    std::vector<std::string> top;
    for (const auto& item : split)
        top.push_back(item.caption);
    EXPECT_EQ(top, c.top);
    if (!c.firstgroup.empty()) {
        EXPECT_EQ(captions(split.front()), c.firstgroup);
    }
    std::vector<int> stations;
    expectwithinlimit(split, c.limit, stations);
    std::vector<int> expected(c.names.size());
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(stations, expected);
}

// With a limit of 4, A, B and C hold 1 + 2 + 1 = 4 stations and share "A–C"; D would make five and
// starts a new group. Nine equal names have no letter to split by, so they go in runs of 4, 4 and
// 1. Twelve single letters with a limit of 2 give six pairs, gathered into "A–D", "E–H" and "I–L",
// and once more into "A–H" and "I–L". Of the 483 radios, "Radio 0" holds a hundred in ten tens,
// gathered four at a time into 40, 40 and 20.
INSTANTIATE_TEST_SUITE_P(
    Table, SplitLongMenu,
    ::testing::Values(TSplitCase{"at the limit it stays", {"a", "b", "c", "d"}, 4, {"a", "b", "c", "d"}},
                      TSplitCase{"neighbouring letters share",
                                 {"Alpha", "Beta", "bravo", "Charlie", "Delta"},
                                 4,
                                 {"A–C", "D"},
                                 {"Alpha", "Beta", "bravo", "Charlie"}},
                      TSplitCase{"one crowded letter goes by two",
                                 {"Radio A", "Radio B", "radio C", "Radio D", "Rock"},
                                 4,
                                 {"Ra", "Ro"},
                                 {"Radio A", "Radio B", "radio C", "Radio D"}},
                      TSplitCase{"a crowded letter among others",
                                 {"Alpha", "Ra", "Rb", "Rc", "Rd", "Re", "Zulu"},
                                 4,
                                 {"A", "R", "Z"},
                                 {"Alpha"}},
                      TSplitCase{"names alike go in runs",
                                 std::vector<std::string>(9, "Same"),
                                 4,
                                 {"Same 1–4", "Same 5–8", "Same 9"},
                                 {"Same", "Same", "Same", "Same"}},
                      TSplitCase{"too many groups are gathered",
                                 {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L"},
                                 2,
                                 {"A–H", "I–L"},
                                 {"A–D", "E–H"}},
                      // Sorted byte by byte, as the menus are: letters outside ASCII come after Z.
                      TSplitCase{"letters outside ASCII are letters",
                                 {"Zebra", "Ängel", "Ärger", "Öl", "Über"},
                                 2,
                                 {"Z–Ä", "Ö–Ü"},
                                 {"Z", "Ä"}},
                      TSplitCase{"a genre of 483 stations",
                                 numbered("Radio ", 483),
                                 longMenuLimit,
                                 {"Radio 0", "Radio 1", "Radio 2", "Radio 3", "Radio 4"},
                                 {"Radio 00–Radio 03", "Radio 04–Radio 07", "Radio 08–Radio 09"}}),
    [](const auto& testcase) {
        std::string name = testcase.param.what;
        // GoogleTest accepts only letters, digits and underscores in a parameter's name, so "at
        // the limit it stays" becomes "at_the_limit_it_stays". The cast is needed because
        // isalnum() is undefined for negative char values.
        std::ranges::replace_if(
            name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        return name;
    });

TEST(StationMenus, LongMenusAreSplitAtEveryLevel)
{
    std::vector<TMenuStation> stations;
    // "Station " is eight characters long, so substr(8, 2) takes the first two of the three
    // digits. "Station 127" goes to "Land 12", and the numbers 000 to 482 give "Land 00" to "Land
    // 48", the last with three stations.
    for (const std::string& name : numbered("Station ", 483))
        stations.push_back({name, "Pop", "Land " + name.substr(8, 2)});
    const auto menus = createStationMenus(tableof(stations));
    // One genre of 483 stations: its menu holds groups, no more than the limit.
    ASSERT_THAT(captions(menus.radioByGenre), ElementsAre("Pop"));
    EXPECT_LE(menus.radioByGenre.items[0].items.size(), longMenuLimit);
    EXPECT_FALSE(menus.radioByGenre.items[0].items[0].playsStation);
    // 49 countries of up to 10 stations: the country list is split, their stations are not.
    EXPECT_LE(menus.radioByCountry.items.size(), longMenuLimit);
    std::vector<int> genre;
    std::vector<int> country;
    expectwithinlimit(menus.radioByGenre.items, longMenuLimit, genre);
    expectwithinlimit(menus.radioByCountry.items, longMenuLimit, country);
    // Counts the stations found in the whole tree, so a split that dropped or repeated some would
    // show here even with each menu within its limit.
    EXPECT_EQ(genre.size(), 483U);
    EXPECT_EQ(country.size(), 483U);
}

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
