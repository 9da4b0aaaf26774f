// libFuzzer target for the playlist reader: any bytes as a playlist (from the web and from a
// local file) must be read without a crash, keep only stream addresses, and what is kept must
// survive a PLS and an M3U export and import unchanged, and an XSPF export and import with its
// titles and details as well. The first entry the player plays from a downloaded playlist is the
// reader's first stream without markup, or none.
#include "common/text.h"
#include "player/catalogue/playlistfile.h"
#include "player/catalogue/streamaddress.h"
#include "player/playback/plsplaylist.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {
void check(std::string_view bytes, std::string_view location)
{
    const PlaylistRead read = readPlaylist(bytes, location);
    if (!read.error.empty() && !read.entries.empty())
        std::abort();
    // The first entry without markup, or none.
    const std::optional<std::string> first = plsfirstentry(bytes, location);
    const auto plain = std::ranges::find_if(read.entries, [](const PlaylistEntry& entry) {
        return entry.address.find_first_of("<>\"") == std::string::npos;
    });
    if (first.has_value() != (!read.hls && plain != read.entries.end()))
        std::abort();
    if (first && (*first != plain->address || !isStreamAddress(*first)))
        std::abort();
    if (read.entries.size() == 1 && read.entries[0].address == location)
        return;  // an HLS playlist: the station is the playlist itself
    for (const PlaylistEntry& entry : read.entries)
        if (!isStreamAddress(entry.address))
            std::abort();
    // Titles lose their line breaks on the way out; addresses never have any.
    std::vector<PlaylistEntry> written = read.entries;
    for (PlaylistEntry& entry : written)
        for (char& c : entry.title)
            if (static_cast<unsigned char>(c) < 0x20)
                c = ' ';
    for (const std::string& file : {writePls(written), writeM3u(written)}) {
        const PlaylistRead again = readPlaylist(file, "/tmp/export");
        if (!written.empty() && again.entries.size() != written.size())
            std::abort();
        for (std::size_t i = 0; i < again.entries.size() && i < written.size(); ++i)
            if (again.entries[i].address != written[i].address)
                std::abort();
    }
    // XSPF keeps line breaks and tabs as character references; other control characters become
    // blanks, and texts lose the blanks around them.
    const auto xmlText = [](std::string text) {
        for (char& c : text)
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r')
                c = ' ';
        return trimmed(text);
    };
    const PlaylistRead again = readPlaylist(writeXspf(read.entries), "/tmp/export.xspf");
    if (again.damaged || again.entries.size() != read.entries.size())
        std::abort();
    for (std::size_t i = 0; i < again.entries.size(); ++i) {
        const PlaylistEntry& before = read.entries[i];
        const PlaylistEntry& after = again.entries[i];
        if (after.address != before.address || after.title != xmlText(before.title) ||
            after.details.size() != before.details.size())
            std::abort();
        for (const auto& [name, value] : before.details)
            if (!after.details.contains(name) || after.details.at(name) != xmlText(value))
                std::abort();
    }
}
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    check(bytes, "http://radio.test/lists/station.pls?x=1");
    check(bytes, "/home/user/station.m3u");
    return 0;
}
