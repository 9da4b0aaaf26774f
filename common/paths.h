#pragma once
#include <string>
#include <string_view>

// Path helpers shared by both programs. On this system the separator is "/".
inline constexpr char pathSeparator = '/';

// The path with exactly one trailing separator added when it has none; an empty path stays empty.
std::string addTrailingSeparator(std::string_view path);

// addTrailingSeparator of the folder followed by the name.
std::string joinPath(std::string_view folder, std::string_view name);
