#pragma once
#include "player/catalogue/playlistfile.h"

#include <optional>
#include <string>
#include <string_view>

// The first entry of a read playlist that can be a stream's address: a line with markup ('<',
// '>', '"') is a web page's, never an address. Nothing for an HLS playlist (a list of segments,
// never of stations).
std::optional<std::string> firstStreamEntry(const PlaylistRead& read);

// The first stream a downloaded playlist names, read by the player's one playlist reader
// (readPlaylist: PLS entries in number order, and the other kinds it reads). Only stream addresses
// are taken (http, https, mms, rtsp, rtmp); a relative entry is resolved against location, the
// address the playlist came from. Nothing when the text names no stream, or is an HLS playlist.
std::optional<std::string> plsfirstentry(std::string_view playlisttext, std::string_view location = {});
