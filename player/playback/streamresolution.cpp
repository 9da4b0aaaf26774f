#include "player/playback/streamresolution.h"

#include "common/text.h"
#include "player/catalogue/playlistfile.h"
#include "player/playback/addresstests.h"

namespace {
constexpr std::string_view toodeeptext = "The playlist leads to too many other playlists";
constexpr std::string_view notdownloadedtext = "The playlist could not be downloaded";

bool isweb(std::string_view address)
{
    const std::string start = asciiUpperCase(address.substr(0, 8));
    return start.starts_with("HTTP://") || start.starts_with("HTTPS://");
}

// The text up to its first line break: a status line has room for one.
std::string firstline(std::string_view text)
{
    return trimmed(text.substr(0, text.find_first_of("\r\n")));
}

TStreamChoice resolve(const std::string& address, const TPlaylistDownload& download, int depth)
{
    if (!isweb(address) || !namesPlaylist(address, PlaylistMatch::pathEnd))
        return {address, {}};
    if (depth >= maxplaylistdepth)
        return {{}, std::string(toodeeptext)};
    const THttpResult got = download(address);
    if (!got.ok) {
        std::string error = firstline(got.error);
        return {{}, error.empty() ? std::string(notdownloadedtext) : error};
    }
    const PlaylistRead read = readPlaylist(got.body, address);
    if (read.hls)
        return {address, {}};
    if (read.entries.empty())
        return {{}, read.error};
    return resolve(read.entries.front().address, download, depth + 1);
}
}

TStreamChoice resolvestream(const std::string& address, const TPlaylistDownload& download)
{
    return resolve(address, download, 0);
}
