#pragma once
#include <functional>
#include <set>
#include <string>
#include <string_view>

// Which engine plays an address: the one table of rules, in enginerouting.cpp.

// The engines that can take an address now, by name: made, and a remote player also installed.
using AvailableEngines = std::set<std::string, std::less<>>;

// What is to be played.
struct RouteRequest {
    // As stored or typed (the address tests take it untrimmed).
    std::string_view address;
    // A station of the catalogue; otherwise an address the user typed.
    bool station = false;
    // The station is marked mp3PRO.
    bool mp3Pro = false;
};

enum class RouteKind {
    // The engine plays the address (an embedded engine is given the stream a playlist names).
    play,
    // The address is a PLS playlist that is downloaded; its first entry plays in the engine.
    firstPlaylistEntry,
};

struct Route {
    std::string_view engine;
    RouteKind kind = RouteKind::play;

    bool operator==(const Route&) const = default;
};

// The first rule of the table that applies. An engine that is missing is still chosen where no
// rule has another one for it: the player then tells that it is missing.
Route routeAddress(const RouteRequest& request, const AvailableEngines& available);

// The station menu's choice of a playlist's first entry: where it plays.
Route firstEntryRoute();
// The choice is offered for a PLS address while its engine is there, and so is one of the engines
// that would otherwise take the playlist whole.
bool offersFirstEntry(std::string_view address, const AvailableEngines& available);
