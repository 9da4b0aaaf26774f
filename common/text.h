#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Equality without regard to the case of the letters a to z; other characters compare as they are.
bool sameText(std::string_view a, std::string_view b);

// Letters a to z turned into capitals; every other byte kept.
std::string asciiUpperCase(std::string_view text);

// Leading and trailing blanks and control characters removed (bytes up to 0x20).
std::string trimmed(std::string_view text);

// The number with thousands separators and no decimals: 1234567 gives "1,234,567", 0 gives "0".
std::string formatThousands(std::int64_t number);
