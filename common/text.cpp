/*
 * Small text helpers that work byte by byte and ignore the locale, so the bytes of non-ASCII
 * characters pass through unchanged.
 */
#include "common/text.h"

#include <algorithm>

namespace {
char asciiUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool isBlankOrControl(char c)
{
    // Without the cast, bytes from 0x80 up would be negative where char is signed and be trimmed
    // as blanks.
    return static_cast<unsigned char>(c) <= 0x20;
}
}

bool sameText(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](char x, char y) { return asciiUpper(x) == asciiUpper(y); });
}

std::string asciiUpperCase(std::string_view text)
{
    std::string result(text);
    std::ranges::transform(result, result.begin(), asciiUpper);
    return result;
}

std::string trimmed(std::string_view text)
{
    const auto first = std::ranges::find_if_not(text, isBlankOrControl);
    // For an all-blank text, last would come out before first, an invalid range.
    if (first == text.end())
        return {};
    const auto last = std::find_if_not(text.rbegin(), text.rend(), isBlankOrControl).base();
    return std::string(first, last);
}

std::string formatThousands(std::int64_t number)
{
    const bool negative = number < 0;
    // Negating as unsigned also works for the lowest 64-bit value, which has no positive
    // counterpart.
    const auto magnitude = negative ? 0 - static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number);
    const std::string digits = std::to_string(magnitude);
    std::string result;
    const auto count = static_cast<std::ptrdiff_t>(digits.size());
    for (std::ptrdiff_t i = 0; i < count; ++i) {
        // For 1234567, commas go before indexes 1 and 4, where 6 and 3 digits remain.
        if (i > 0 && (count - i) % 3 == 0)
            result += ',';
        result += digits[static_cast<std::size_t>(i)];
    }
    return negative ? "-" + result : result;
}
