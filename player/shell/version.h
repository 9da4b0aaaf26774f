#pragma once
#include <string_view>

// The player's version, as the About box shows it and the station directory is told it.
inline constexpr std::string_view playerVersion = "2.14";
