/*
 * Turns an address into one an embedded engine can be given, or into a reason why there is none.
 * resolve() hands a plain address straight to chosen and downloads a playlist, then calls itself
 * with the first stream entry. The chain ends at a plain address, an HLS playlist, an error or the
 * depth limit.
 */
#include "player/playback/streamresolution.h"

#include "common/text.h"
#include "player/catalogue/playlistfile.h"
#include "player/playback/addresstests.h"
#include "player/playback/plsplaylist.h"

namespace {
constexpr std::string_view toodeeptext = "The playlist leads to too many other playlists";
constexpr std::string_view notdownloadedtext = "The playlist could not be downloaded";

bool isweb(std::string_view address)
{
    // Eight characters cover the longer prefix, so the rest of the address is not converted.
    const std::string start = asciiUpperCase(address.substr(0, 8));
    return start.starts_with("HTTP://") || start.starts_with("HTTPS://");
}

// The text up to its first line break: a status line has room for one.
std::string firstline(std::string_view text)
{
    // Without a line break the search gives npos, and substr then takes the whole text.
    return trimmed(text.substr(0, text.find_first_of("\r\n")));
}

void resolve(const std::string& address, const PlaylistDownload& download,
             const std::function<void(TStreamChoice)>& chosen, int depth)
{
    if (!isweb(address) || !namesPlaylist(address, PlaylistMatch::pathEnd)) {
        chosen({address, {}});
        return;
    }
    // Depths 0, 1 and 2 may download; a fourth playlist in the chain is refused.
    if (depth >= maxplaylistdepth) {
        chosen({{}, std::string(toodeeptext)});
        return;
    }
    // The download outlives this call: it keeps its own copies.
    download(address, [address, download, chosen, depth](const HttpResult& got) {
        if (!got.ok) {
            std::string error = firstline(got.error);
            chosen({{}, error.empty() ? std::string(notdownloadedtext) : error});
            return;
        }
        const PlaylistRead read = readPlaylist(got.body, address);
        // The engine gets the HLS playlist's own address, since its entries are segments.
        if (read.hls) {
            chosen({address, {}});
            return;
        }
        const auto entry = firstStreamEntry(read);
        if (entry)
            resolve(*entry, download, chosen, depth + 1);
        else
            chosen({{}, read.error.empty() ? std::string(notAPlaylistMessage) : read.error});
    });
}
}

void resolveStream(const std::string& address, const PlaylistDownload& download,
                   std::function<void(TStreamChoice)> chosen)
{
    resolve(address, download, chosen, 0);
}
