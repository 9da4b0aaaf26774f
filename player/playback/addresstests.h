#pragma once
#include <optional>
#include <string>
#include <string_view>

// The address tests that choose an engine and decide whether an address names a playlist. Each
// upper-cases the address (letters a to z) and takes it as stored, untrimmed.

// The text from the last "." to the end, upper-cased, unless a "\" or ":" follows that "."
// (then, and without any ".", there is none: empty). A "/" does not end the search.
std::string addressextension(std::string_view address);

// The extension is one the second engine plays: ".RAM", ".RM", ".RA", ".PLS" or ".SMIL".
bool isrealurl(std::string_view address);

// The kinds of playlist known by their extension: ".PLS"; ".M3U" (and ".M3U8"); ".ASX", ".WAX"
// and ".WVX"; ".RAM"; ".XSPF".
enum class PlaylistKind { pls, m3u, asx, ram, xspf };

// Where in the address a playlist's extension is looked for.
enum class PlaylistMatch {
    // At the end of the path (the address less query and fragment; for a web address, the part
    // after the host), as its extension.
    pathEnd,
    // Anywhere in the address, as the engine routing has always looked.
    anywhere,
};

// The one playlist test: the address names a playlist, of the given kind or (without one) of
// any kind, its extension found where match says.
bool namesPlaylist(std::string_view address, PlaylistMatch match, std::optional<PlaylistKind> kind = std::nullopt);

// ".PLS" occurs anywhere in the address.
bool isplsurl(std::string_view address);

// ".PLS" or ".M3U" occurs anywhere in the address.
bool isplaylisturl(std::string_view address);
