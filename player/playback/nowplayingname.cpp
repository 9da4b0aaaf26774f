#include "player/playback/nowplayingname.h"

#include "player/playback/streamtitle.h"

std::string nowPlayingName(const TNowPlaying& now)
{
    if (!now.station.empty())
        return now.station;
    if (!now.streamname.empty())
        return now.streamname;
    return addressName(now.address);
}

std::string addressName(std::string_view address)
{
    address = address.substr(0, address.find_first_of("?#"));
    const auto scheme = address.find("://");
    if (scheme == std::string_view::npos || address.substr(0, scheme).find('/') != std::string_view::npos) {
        // A path on disk: its last part.
        const auto slash = address.find_last_of('/');
        return streamtitletext(slash == std::string_view::npos ? address : address.substr(slash + 1));
    }
    std::string_view rest = address.substr(scheme + 3);
    const auto pathStart = rest.find('/');
    std::string_view authority = rest.substr(0, pathStart);
    const std::string_view path = pathStart == std::string_view::npos ? std::string_view{} : rest.substr(pathStart);
    if (authority.empty())  // a file's address
        return addressName(path);
    if (const auto at = authority.rfind('@'); at != std::string_view::npos)
        authority.remove_prefix(at + 1);
    // A bracketed IPv6 host keeps its colons; the port after the host goes.
    const auto bracket = authority.rfind(']');
    const auto colon = authority.rfind(':');
    if (colon != std::string_view::npos && (bracket == std::string_view::npos || colon > bracket))
        authority = authority.substr(0, colon);
    std::string name(authority);
    name += path == "/" ? std::string_view{} : path;
    return streamtitletext(name);
}
