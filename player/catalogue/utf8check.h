#pragma once
#include <string_view>

// Whether the bytes are well-formed UTF-8 (sequences of one to four bytes, each complete).
bool isValidUtf8(std::string_view text);
