#include "player/playback/plsplaylist.h"

#include "player/catalogue/playlistfile.h"

std::optional<std::string> plsfirstentry(std::string_view playlisttext, std::string_view location)
{
    const PlaylistRead read = readPlaylist(playlisttext, location);
    if (read.hls || read.entries.empty())
        return std::nullopt;
    return read.entries.front().address;
}
