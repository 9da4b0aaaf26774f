/*
 * Chooses the engine for an address by walking an ordered table and taking the first rule that
 * applies. The rules combine the text tests of the address with the set of available engines.
 * Order matters: the narrower cases stand before the general ones that would also match.
 */
#include "player/playback/enginerouting.h"

#include "player/playback/addresstests.h"
#include "player/playback/enginetable.h"

#include <array>

namespace {
struct RouteRule {
    // The case, for the reader.
    std::string_view what;
    bool (*applies)(const RouteRequest& request, const AvailableEngines& available);
    Route route;
};

// In order; the last rule takes everything.
constexpr std::array<RouteRule, 4> routeRules{{
    {"a playlist the music player plays: one typed, an mp3PRO station's, or any without playbin",
     [](const RouteRequest& request, const AvailableEngines& available) {
         // With all engines there, a typed ".m3u" address goes to the music player, but an
         // ordinary station's falls through to mpv, and its ".pls" address to playbin.
         return isplaylisturl(request.address) && available.contains(mprisEngine) &&
             (!request.station || request.mp3Pro || !available.contains(gstreamerEngine));
     },
     {mprisEngine, RouteKind::play}},
    {"playbin's address that is a PLS playlist, without playbin: its first entry in mpv",
     [](const RouteRequest& request, const AvailableEngines& available) {
         // Only PLS is diverted: an ".rm" address without playbin reaches the next rule and still
         // gets the missing engine.
         return isrealurl(request.address) && !available.contains(gstreamerEngine) && isplsurl(request.address);
     },
     {mpvEngine, RouteKind::firstPlaylistEntry}},
    {"playbin's address (RealMedia and PLS extensions)",
     [](const RouteRequest& request, const AvailableEngines&) { return isrealurl(request.address); },
     {gstreamerEngine, RouteKind::play}},
    {"any other address",
     [](const RouteRequest&, const AvailableEngines&) { return true; },
     {mpvEngine, RouteKind::play}},
}};
}

Route routeAddress(const RouteRequest& request, const AvailableEngines& available)
{
    for (const RouteRule& rule : routeRules)
        if (rule.applies(request, available))
            return rule.route;
    // Not reached while the last rule accepts everything; it gives the function a result on every
    // path.
    return routeRules.back().route;
}

Route firstEntryRoute()
{
    return {mpvEngine, RouteKind::firstPlaylistEntry};
}

bool offersFirstEntry(std::string_view address, const AvailableEngines& available)
{
    return available.contains(firstEntryRoute().engine) &&
        (available.contains(gstreamerEngine) || available.contains(mprisEngine)) && isplsurl(address);
}
