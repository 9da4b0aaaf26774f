// The routing table: which engine plays an address, for each set of engines that can play.
#include "player/playback/enginerouting.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// The sets differ by which engine is absent, and that is what moves a case to a different row of
// the table. Without "gstreamer" in the set, for example, a PLS station falls through to the music
// player.
const AvailableEngines all{"mpv", "gstreamer", "mpris"};
const AvailableEngines embedded{"mpv", "gstreamer"};
const AvailableEngines mpvAndMpris{"mpv", "mpris"};
const AvailableEngines mpvOnly{"mpv"};
const AvailableEngines none{};

struct RouteCase {
    // Added to both expectations on failure, because the generated test names end only in an
    // index.
    const char* what;
    const char* address;
    // A station (with its mp3PRO mark), or a typed address.
    bool station;
    // Changes the result only for some addresses: with all engines a PLS station moves from
    // gstreamer to mpris, while a.ram and mms:live keep their route.
    bool mp3Pro;
    AvailableEngines available;
    Route route;
};

class EngineRouting : public ::testing::TestWithParam<RouteCase> {};

// Engine and kind are compared separately, so a failure shows which half of the route is wrong.
TEST_P(EngineRouting, TheFirstRuleThatAppliesChoosesTheEngine)
{
    const RouteCase& c = GetParam();
    const Route route = routeAddress({.address = c.address, .station = c.station, .mp3Pro = c.mp3Pro}, c.available);
    EXPECT_EQ(route.engine, c.route.engine) << c.what;
    EXPECT_EQ(route.kind, c.route.kind) << c.what;
}

constexpr Route mpv{"mpv", RouteKind::play};
constexpr Route gstreamer{"gstreamer", RouteKind::play};
constexpr Route mpris{"mpris", RouteKind::play};
// Shares its engine with the plain mpv route and differs only in kind, so a check of the engine
// alone could not tell the two apart.
constexpr Route mpvFirstEntry{"mpv", RouteKind::firstPlaylistEntry};

// A route may name an engine that is not in the set: a.ram with mpvOnly still gives gstreamer, and
// a PLS station with none gives mpv. The caller therefore has to deal with a missing engine
// itself. The last row fixes an order of rules: without playbin, ".pls" in the host name wins over
// the .ram extension, so the result is the first entry in mpv and not gstreamer.
INSTANTIATE_TEST_SUITE_P(
    Table, EngineRouting,
    ::testing::Values(
        RouteCase{"a PLS station plays in playbin", "http://r.example/a.pls", true, false, all, gstreamer},
        RouteCase{"an mp3PRO station's PLS goes to the music player", "http://r.example/a.pls", true, true, all, mpris},
        RouteCase{"without playbin a PLS station goes to the music player", "http://r.example/a.pls", true, false,
                  mpvAndMpris, mpris},
        RouteCase{"without playbin and music player a PLS plays its first entry in mpv", "http://r.example/a.pls", true,
                  false, mpvOnly, mpvFirstEntry},
        RouteCase{"with no engine at all too (mpv then says it is missing)", "http://r.example/a.pls", true, false,
                  none, mpvFirstEntry},
        RouteCase{"an M3U station plays in mpv", "http://r.example/a.m3u", true, false, all, mpv},
        RouteCase{"without playbin an M3U station goes to the music player", "http://r.example/a.m3u", true, false,
                  mpvAndMpris, mpris},
        RouteCase{"a RealMedia station needs playbin even when it is missing", "http://r.example/a.ram", true, false,
                  mpvOnly, gstreamer},
        RouteCase{"and when mp3PRO", "http://r.example/a.ram", true, true, mpvOnly, gstreamer},
        RouteCase{"a TV station in RealMedia", "http://r.example/a.rm", true, false, all, gstreamer},
        RouteCase{"a PLS with a query has no RealMedia extension", "http://r.example/a.pls?x=1", true, false, embedded,
                  mpv},
        RouteCase{"any other station plays in mpv", "mms:live", true, false, all, mpv},
        RouteCase{"also when mp3PRO", "mms:live", true, true, all, mpv},
        RouteCase{"the address is taken untrimmed", "http://r.example/a.ram ", true, false, all, mpv},
        RouteCase{"a typed PLS goes to the music player", "http://r.example/a.pls", false, false, all, mpris},
        RouteCase{"a typed M3U too", "http://r.example/a.m3u", false, false, all, mpris},
        RouteCase{"a typed PLS without the music player plays in playbin", "http://r.example/a.pls", false, false,
                  embedded, gstreamer},
        RouteCase{"a typed file plays in mpv", "/home/me/song.mp3", false, false, all, mpv},
        RouteCase{"a typed RealMedia address needs playbin", "http://r.example/a.ram", false, false, mpvAndMpris,
                  gstreamer},
        RouteCase{"a typed PLS with a query without playbin or music player", "http://a.example/list.PLS?id=3", false,
                  false, mpvOnly, mpv},
        RouteCase{"RealMedia with .pls elsewhere in it, without playbin", "http://x.pls.example/a.ram", true, false,
                  mpvOnly, mpvFirstEntry}));

// The function takes neither an address nor a set of engines, so this route cannot depend on which
// engines are present.
TEST(EngineRouting, TheStationMenusFirstEntryPlaysInMpv)
{
    EXPECT_EQ(firstEntryRoute(), mpvFirstEntry);
}

struct OfferCase {
    const char* address;
    AvailableEngines available;
    bool offered;
};

// The offer needs mpv and at least one other engine. With mpvOnly it is false, and there the table
// above already sends a PLS station to its first entry. The match ignores case and allows a query,
// so list.Pls?id=3 is offered.
TEST(EngineRouting, TheFirstEntryIsOfferedForAPlsWhileMpvAndAnotherEngineForItAreThere)
{
    const OfferCase cases[] = {
        {"http://r.example/a.pls", all, true},         {"http://r.example/a.pls", embedded, true},
        {"http://r.example/a.pls", mpvAndMpris, true}, {"http://r.example/list.Pls?id=3", all, true},
        {"http://r.example/a.pls", mpvOnly, false},    {"http://r.example/a.pls", {"gstreamer", "mpris"}, false},
        {"http://r.example/a.m3u", all, false},        {"http://r.example/live", all, false},
    };
    for (const OfferCase& c : cases) {
        std::string engines;
        // These rows have no description, so the engine names are joined to identify the failing
        // one, for example "mpv gstreamer ".
        for (const std::string& engine : c.available)
            engines += engine + " ";
        EXPECT_EQ(offersFirstEntry(c.address, c.available), c.offered) << c.address << " with " << engines;
    }
}
}  // namespace
