#pragma once
#include "player/playback/httpport.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// No embedded engine is given a playlist: the player reads the playlist and hands the engine the
// stream it names. The remote music player is given the address itself.

// How many playlists may lead to one another before a stream.
inline constexpr int maxplaylistdepth = 3;
// A web playlist larger than this is not a playlist (often a stream under a playlist's name).
inline constexpr std::int64_t maxplaylistdownload = 1024 * 1024;

struct TStreamChoice {
    // What to play: the address itself when it is no playlist or an HLS one, otherwise the first
    // stream its playlist names. Empty when nothing can be played.
    std::string address;
    // Why nothing can be played, one line.
    std::string error;
};

// Starts the GET of a web address (the window's download, with its progress and limits); done is
// called once with the answer, unless the download is cancelled.
using PlaylistDownload = std::function<void(const std::string& url, std::function<void(HttpResult)> done)>;

// The stream for an address: a web address whose path ends in a playlist's extension
// (namesPlaylist with PlaylistMatch::pathEnd) is downloaded and read leniently (PLS, M3U, XSPF, ASX,
// RAM), a playlist naming another playlist is followed up to maxplaylistdepth, and only stream
// addresses are taken from it (never file:, javascript: and the like). Other addresses are
// chosen at once, inside this call; a playlist's stream once its downloads have come.
void resolveStream(const std::string& address, const PlaylistDownload& download,
                   std::function<void(TStreamChoice)> chosen);
