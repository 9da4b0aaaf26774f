#include "common/decimal.h"

#include <charconv>
#include <string>

namespace {
// A number as sign, significant digits (no leading or trailing zeros) and the position of the
// decimal point relative to the first digit: value = 0.DIGITS x 10^point.
struct TDecimal {
    bool negative = false;
    std::string digits;
    long point = 0;
};

bool isblank(char c)
{
    return c == ' ' || c == '\t';
}
bool isdigit(char c)
{
    return c >= '0' && c <= '9';
}

std::optional<TDecimal> decompose(std::string_view text)
{
    std::size_t i = 0;
    const auto n = text.size();
    while (i < n && isblank(text[i]))
        ++i;
    TDecimal result;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        result.negative = text[i++] == '-';
    std::string mantissa;
    long intdigits = 0;
    bool seenpoint = false, anydigit = false;
    for (; i < n; ++i) {
        if (isdigit(text[i])) {
            mantissa += text[i];
            anydigit = true;
            if (!seenpoint)
                ++intdigits;
        } else if (text[i] == '.' && !seenpoint) {
            seenpoint = true;
        } else {
            break;
        }
    }
    if (!anydigit)
        return std::nullopt;
    long exponent = 0;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negexp = false;
        if (i < n && (text[i] == '+' || text[i] == '-'))
            negexp = text[i++] == '-';
        if (i >= n || !isdigit(text[i]))
            return std::nullopt;
        for (; i < n && isdigit(text[i]); ++i)
            if (exponent < 100000)
                exponent = exponent * 10 + (text[i] - '0');
        if (negexp)
            exponent = -exponent;
    }
    while (i < n && isblank(text[i]))
        ++i;
    if (i != n)
        return std::nullopt;
    const auto firstnonzero = mantissa.find_first_not_of('0');
    if (firstnonzero == std::string::npos)
        return TDecimal{};  // zero, sign ignored
    const auto lastnonzero = mantissa.find_last_not_of('0');
    result.digits = mantissa.substr(firstnonzero, lastnonzero - firstnonzero + 1);
    result.point = intdigits - static_cast<long>(firstnonzero) + exponent;
    return result;
}

int comparemagnitude(const TDecimal& a, const TDecimal& b)
{
    if (a.digits.empty() || b.digits.empty())
        return static_cast<int>(!a.digits.empty()) - static_cast<int>(!b.digits.empty());
    if (a.point != b.point)
        return a.point < b.point ? -1 : 1;
    const int c = a.digits.compare(b.digits);
    return (c > 0) - (c < 0);
}
}

std::optional<double> parsedecimal(std::string_view text)
{
    if (!decompose(text))
        return std::nullopt;
    std::size_t i = 0;
    while (i < text.size() && isblank(text[i]))
        ++i;
    if (i < text.size() && text[i] == '+')
        ++i;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data() + i, text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range)
        return std::nullopt;
    (void)end;
    return value;
}

int comparedecimal(std::string_view a, std::string_view b)
{
    const auto x = decompose(a).value_or(TDecimal{});
    const auto y = decompose(b).value_or(TDecimal{});
    const bool xneg = x.negative && !x.digits.empty();
    const bool yneg = y.negative && !y.digits.empty();
    if (xneg != yneg)
        return xneg ? -1 : 1;
    const int magnitude = comparemagnitude(x, y);
    return xneg ? -magnitude : magnitude;
}
