#include "player/playback/addresstests.h"

#include "common/text.h"

#include <algorithm>
#include <array>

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

bool isplsurl(std::string_view address)
{
    return asciiUpperCase(address).find(".PLS") != std::string::npos;
}

bool isplaylisturl(std::string_view address)
{
    const auto upper = asciiUpperCase(address);
    return upper.find(".PLS") != std::string::npos || upper.find(".M3U") != std::string::npos;
}
