#pragma once
#include <charconv>
#include <optional>
#include <string_view>

// Decimal numbers as written in text: "." as the separator whatever the locale, blanks around
// allowed, an optional sign and an optional exponent.

// The number, or nullopt when the text is not one.
std::optional<double> parseDecimal(std::string_view text);

// Exact comparison of two decimal texts, digit by digit, so that "1.38" is not below "1.38"
// however the values round as doubles. Both must be numbers (parseDecimal succeeds);
// the result is <0, 0 or >0.
int compareDecimal(std::string_view a, std::string_view b);

// A whole decimal number: blanks before it and one sign allowed, nothing after the digits;
// nullopt when the text is not one or the number does not fit.
template <typename T>
std::optional<T> parseWholeNumber(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    if (i < text.size() && text[i] == '+' && i + 1 < text.size() && text[i + 1] != '-')
        ++i;
    T value{};
    const auto [end, error] = std::from_chars(text.data() + i, text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}
