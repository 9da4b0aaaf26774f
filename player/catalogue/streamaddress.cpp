/*
 * Judges addresses that come from outside and makes station names out of them, purely by cutting
 * text. addressHost takes out what stands between "://" and the path, and the other public
 * functions rest on it: an address without a host is refused as a stream or logo and gets no name.
 * nameFromAddress then walks the path from its end, passing each part through decodedPart,
 * withoutExtension and saysNothing until one is worth showing.
 */
#include "player/catalogue/streamaddress.h"

#include "common/codepage.h"
#include "common/text.h"
#include "player/catalogue/utf8check.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {
// In capitals, since the scheme is upper-cased before it is looked up here.
constexpr std::array<std::string_view, 5> streamSchemes = {"HTTP", "HTTPS", "MMS", "RTSP", "RTMP"};

// Path parts that name no station: the words servers use for any stream, and bare formats.
constexpr std::string_view emptyWords[] = {"",     "stream", "streams", "live",     "listen",  "index",
                                           "play", "audio",  "mount",   "radio",    "icecast", "shoutcast",
                                           "mp3",  "aac",    "aacp",    "ogg",      "opus",    "hi",
                                           "high", "lo",     "low",     "playlist", "media",   "tunein"};
// File extensions taken off a path part.
constexpr std::string_view extensions[] = {".mp3", ".aac",  ".aacp", ".ogg", ".oga",  ".opus", ".flac", ".wma",
                                           ".m3u", ".m3u8", ".pls",  ".asx", ".xspf", ".ram",  ".ts",   ".mp4"};

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The path part with its %XX escapes decoded, as UTF-8 (as Windows-1252 when it is not), with
// "_" and "+" as blanks and control characters left out.
std::string decodedPart(std::string_view part)
{
    std::string bytes;
    for (std::size_t i = 0; i < part.size(); ++i) {
        // An escape needs two hex digits after the sign: "%41" gives 4 * 16 + 1 = 65, "A", while
        // "%4" at the end or "%zz" stays as written.
        if (part[i] == '%' && i + 2 < part.size() && hexValue(part[i + 1]) >= 0 && hexValue(part[i + 2]) >= 0) {
            bytes += static_cast<char>(hexValue(part[i + 1]) * 16 + hexValue(part[i + 2]));
            i += 2;
        } else {
            bytes += part[i] == '_' || part[i] == '+' ? ' ' : part[i];
        }
    }
    // Done after decoding, so that an escaped control such as %0A goes too.
    std::erase_if(bytes, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
    return trimmed(isValidUtf8(bytes) ? bytes : cp1252ToUtf8(bytes));
}

// Takes off one extension at most, in either case: "show.mp3.M3U" gives "show.mp3".
std::string withoutExtension(std::string part)
{
    const std::string lower = asciiUpperCase(part);
    for (std::string_view extension : extensions)
        if (lower.ends_with(asciiUpperCase(extension)))
            return trimmed(part.substr(0, part.size() - extension.size()));
    return part;
}

bool saysNothing(const std::string& part)
{
    const std::string upper = asciiUpperCase(part);
    // True for an empty part as well, such as the one a trailing slash leaves.
    if (std::ranges::all_of(part, [](char c) { return c == ';' || c == '.' || c == ' ' || c == '-'; }))
        return true;
    return std::ranges::any_of(emptyWords, [&](std::string_view word) { return asciiUpperCase(word) == upper; });
}
}

bool isStreamAddress(std::string_view address)
{
    const auto colon = address.find("://");
    if (colon == std::string_view::npos || colon == 0)
        return false;
    const std::string scheme = asciiUpperCase(address.substr(0, colon));
    if (std::ranges::find(streamSchemes, scheme) == streamSchemes.end())
        return false;
    // Blanks and control characters inside an address are a damaged entry, not a station.
    const std::string_view rest = address.substr(colon + 3);
    if (rest.empty() || std::ranges::any_of(rest, [](char c) { return static_cast<unsigned char>(c) <= 0x20; }))
        return false;
    return addressHost(address) != "";
}

std::string addressHost(std::string_view address)
{
    const auto colon = address.find("://");
    if (colon == std::string_view::npos)
        return {};
    std::string_view rest = address.substr(colon + 3);
    // Cut before the search for "@", so that one in the path or query is not taken for the end of
    // the user part.
    rest = rest.substr(0, rest.find_first_of("/?#"));
    const auto at = rest.rfind('@');
    if (at != std::string_view::npos)
        rest.remove_prefix(at + 1);
    // A bracketed IPv6 host has colons of its own: "[::1]:8000" gives "[::1]". Without the closing
    // bracket npos + 1 wraps to 0 and the host is empty.
    if (!rest.empty() && rest.front() == '[')
        return std::string(rest.substr(0, rest.find(']') + 1));
    return std::string(rest.substr(0, rest.find(':')));
}

bool isLogoAddress(std::string_view address)
{
    const std::string scheme = asciiUpperCase(address.substr(0, address.find("://")));
    return address.size() <= 2048 && (scheme == "HTTP" || scheme == "HTTPS") && isStreamAddress(address);
}

std::string nameFromAddress(std::string_view address)
{
    const std::string host = addressHost(address);
    if (host.empty())
        return {};
    std::string_view rest = address.substr(address.find("://") + 3);
    const auto pathStart = rest.find('/');
    if (pathStart == std::string_view::npos)
        return host;
    std::string_view path = rest.substr(pathStart);
    path = path.substr(0, path.find_first_of("?#"));
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        // The path starts with "/" on each round; "/a/b" gives "a" and "b".
        path.remove_prefix(1);
        const auto end = path.find('/');
        parts.push_back(path.substr(0, end));
        path = end == std::string_view::npos ? std::string_view() : path.substr(end);
    }
    // With "/jazz/stream.mp3" the last part shrinks to "stream", which says nothing, so "jazz" is
    // taken.
    for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
        const std::string text = withoutExtension(decodedPart(*part));
        if (!saysNothing(text))
            return host + " " + text;
    }
    return host;
}
