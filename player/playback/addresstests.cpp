/*
 * Judges an address by its text alone, without opening it. Two views of it are in use:
 * addressextension compares the whole tail after the last dot, while namesPlaylist searches a
 * table of extensions, at the end of the path or anywhere. They can differ: "a.pls?x=1" has the
 * extension ".PLS?X=1", so isrealurl refuses it, yet isplsurl accepts it.
 */
#include "player/playback/addresstests.h"

#include "common/text.h"

#include <algorithm>
#include <array>

namespace {
struct PlaylistExtension {
    std::string_view extension;
    PlaylistKind kind;
};

// Entries must be in upper case, as they are compared with upper-cased text. ".M3U8" matters for
// pathEnd only; anywhere, ".M3U" already finds it.
constexpr std::array<PlaylistExtension, 8> playlistExtensions{{
    {".PLS", PlaylistKind::pls},
    {".M3U", PlaylistKind::m3u},
    {".M3U8", PlaylistKind::m3u},
    {".ASX", PlaylistKind::asx},
    {".WAX", PlaylistKind::asx},
    {".WVX", PlaylistKind::asx},
    {".RAM", PlaylistKind::ram},
    {".XSPF", PlaylistKind::xspf},
}};

// The address less query and fragment and, for an address with a scheme, less scheme and host.
std::string_view pathOf(std::string_view address)
{
    // The query goes first, so neither a "://" nor an extension inside it counts.
    std::string_view path = address.substr(0, address.find_first_of("?#"));
    const auto schemeEnd = path.find("://");
    if (schemeEnd == std::string_view::npos)
        return path;
    // Skipping the three characters of "://" keeps its slashes from being taken for the path. A
    // host without a path yields nothing, so a host name ending in ".pls" is no playlist.
    const auto pathStart = path.find('/', schemeEnd + 3);
    return pathStart == std::string_view::npos ? std::string_view() : path.substr(pathStart);
}

bool matches(const std::string& upper, std::string_view extension, PlaylistMatch match)
{
    return match == PlaylistMatch::pathEnd ? upper.ends_with(extension) : upper.find(extension) != std::string::npos;
}
}

std::string addressextension(std::string_view address)
{
    const auto delimiter = address.find_last_of(".\\:");
    if (delimiter == std::string_view::npos || address[delimiter] != '.')
        return {};
    return asciiUpperCase(address.substr(delimiter));
}

bool isrealurl(std::string_view address)
{
    static constexpr std::array<std::string_view, 5> realextensions{".RAM", ".RM", ".RA", ".PLS", ".SMIL"};
    const auto extension = addressextension(address);
    return std::ranges::find(realextensions, extension) != realextensions.end();
}

bool namesPlaylist(std::string_view address, PlaylistMatch match, std::optional<PlaylistKind> kind)
{
    const std::string upper = asciiUpperCase(match == PlaylistMatch::pathEnd ? pathOf(address) : address);
    return std::ranges::any_of(playlistExtensions, [&](const PlaylistExtension& row) {
        return (!kind || row.kind == *kind) && matches(upper, row.extension, match);
    });
}

bool isplsurl(std::string_view address)
{
    return namesPlaylist(address, PlaylistMatch::anywhere, PlaylistKind::pls);
}

bool isplaylisturl(std::string_view address)
{
    return namesPlaylist(address, PlaylistMatch::anywhere, PlaylistKind::pls) ||
        namesPlaylist(address, PlaylistMatch::anywhere, PlaylistKind::m3u);
}
