#include "recorder/logic/statustexts.h"

std::string errorline(const std::string& failure)
{
    const std::size_t colon = failure.rfind(": ");
    if (colon == std::string::npos || colon == 0 || colon + 2 >= failure.size())
        return failure;
    return failure.substr(colon + 2) + " - " + failure.substr(0, colon);
}

std::string lostsoundtext(long long count)
{
    return "Lost: " + std::to_string(count);
}

std::string lostsoundhint(long long count)
{
    return "Sound was lost " + std::to_string(count) + (count == 1 ? " time" : " times") +
        ": the recording could not keep up with the input";
}

std::string folderfallbacktext(const std::string& folder, const std::string& fallback, const std::string& reason)
{
    return "Could not create \"" + folder + "\", saving in \"" + fallback + "\" instead: " + reason;
}
