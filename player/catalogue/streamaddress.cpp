#include "player/catalogue/streamaddress.h"

#include "common/text.h"

#include <algorithm>
#include <array>

namespace {
constexpr std::array<std::string_view, 5> streamSchemes = {"HTTP", "HTTPS", "MMS", "RTSP", "RTMP"};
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
    rest = rest.substr(0, rest.find_first_of("/?#"));
    const auto at = rest.rfind('@');
    if (at != std::string_view::npos)
        rest.remove_prefix(at + 1);
    if (!rest.empty() && rest.front() == '[')
        return std::string(rest.substr(0, rest.find(']') + 1));
    return std::string(rest.substr(0, rest.find(':')));
}
