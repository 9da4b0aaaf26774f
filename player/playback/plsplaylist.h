#pragma once
#include <optional>
#include <string>
#include <string_view>

// The address of a .pls playlist's first entry: the rest of the line after the first "FILE1"
// (any case), less one "=" and the blanks and control characters round it. Nothing when the
// text has no "FILE1" or nothing follows it.
std::optional<std::string> plsfirstentry(std::string_view playlisttext);
