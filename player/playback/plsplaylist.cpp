/*
 * Picks the stream to play from playlist text: plsfirstentry parses it and firstStreamEntry takes
 * the first entry without markup characters.
 */
#include "player/playback/plsplaylist.h"

#include <algorithm>

std::optional<std::string> firstStreamEntry(const PlaylistRead& read)
{
    if (read.hls)
        return std::nullopt;
    const auto entry = std::ranges::find_if(read.entries, [](const PlaylistEntry& candidate) {
        return candidate.address.find_first_of("<>\"") == std::string::npos;
    });
    if (entry == read.entries.end())
        return std::nullopt;
    // Returned as a copy, since read may be a temporary, as in plsfirstentry.
    return entry->address;
}

std::optional<std::string> plsfirstentry(std::string_view playlisttext, std::string_view location)
{
    return firstStreamEntry(readPlaylist(playlisttext, location));
}
