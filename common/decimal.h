#pragma once
#include <optional>
#include <string_view>

// Decimal numbers as written in text: "." as the separator whatever the locale, blanks around
// allowed, an optional sign and an optional exponent.

// The number, or nullopt when the text is not one.
std::optional<double> parsedecimal(std::string_view text);

// Exact comparison of two decimal texts, digit by digit, so that "1.38" is not below "1.38"
// however the values round as doubles. Both must be numbers (parsedecimal succeeds);
// the result is <0, 0 or >0.
int comparedecimal(std::string_view a, std::string_view b);
