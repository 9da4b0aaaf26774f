/*
 * Reads decimal texts and compares them without going through floating point. decompose checks the
 * whole text and brings it to one normal form, so that "1.50" and "15e-1" end up with the same
 * digits and point. parseDecimal uses it only as a syntax check before std::from_chars computes
 * the double, while compareDecimal works on the normal forms themselves.
 */
#include "common/decimal.h"

#include <charconv>
#include <string>

namespace {
// A number as sign, significant digits (no leading or trailing zeros) and the position of the
// decimal point relative to the first digit: value = 0.DIGITS x 10^point.
struct Decimal {
    bool negative = false;
    std::string digits;
    long point = 0;
};

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::optional<Decimal> decompose(std::string_view text)
{
    std::size_t i = 0;
    const auto n = text.size();
    while (i < n && isBlank(text[i]))
        ++i;
    Decimal result;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        result.negative = text[i++] == '-';
    std::string mantissa;
    long intDigits = 0;
    bool seenPoint = false, anyDigit = false;
    for (; i < n; ++i) {
        if (isDigit(text[i])) {
            mantissa += text[i];
            anyDigit = true;
            if (!seenPoint)
                ++intDigits;
        } else if (text[i] == '.' && !seenPoint) {
            seenPoint = true;
        } else {
            break;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    long exponent = 0;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == '+' || text[i] == '-'))
            negativeExponent = text[i++] == '-';
        if (i >= n || !isDigit(text[i]))
            return std::nullopt;
        // Further exponent digits are read but no longer counted once the value reaches 100000,
        // which keeps it below a million and clear of overflow.
        for (; i < n && isDigit(text[i]); ++i)
            if (exponent < 100000)
                exponent = exponent * 10 + (text[i] - '0');
        if (negativeExponent)
            exponent = -exponent;
    }
    while (i < n && isBlank(text[i]))
        ++i;
    if (i != n)
        return std::nullopt;
    const auto firstNonZero = mantissa.find_first_not_of('0');
    if (firstNonZero == std::string::npos)
        return Decimal{};  // zero, sign ignored
    const auto lastNonZero = mantissa.find_last_not_of('0');
    result.digits = mantissa.substr(firstNonZero, lastNonZero - firstNonZero + 1);
    // Each leading zero dropped moves the point one place left. "012.50e1" has 3 integer digits, 1
    // leading zero and exponent 1, giving digits "125" and point 3, that is 125; "0.05" gives "5"
    // and point -1.
    result.point = intDigits - static_cast<long>(firstNonZero) + exponent;
    return result;
}

int compareMagnitude(const Decimal& a, const Decimal& b)
{
    // Zero has no digits, and its point of 0 would otherwise rank it above 0.05, whose point is
    // -1.
    if (a.digits.empty() || b.digits.empty())
        return static_cast<int>(!a.digits.empty()) - static_cast<int>(!b.digits.empty());
    if (a.point != b.point)
        return a.point < b.point ? -1 : 1;
    // With equal points and no leading zeros, text order is number order: "138" is above "1379" as
    // 1.38 is above 1.379, and a prefix such as "12" is below "125".
    const int c = a.digits.compare(b.digits);
    return (c > 0) - (c < 0);
}
}

std::optional<double> parseDecimal(std::string_view text)
{
    // Rejects what std::from_chars would let through, such as "inf", "+-5" or a number followed by
    // other text.
    if (!decompose(text))
        return std::nullopt;
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    // std::from_chars takes a minus sign but no plus.
    if (i < text.size() && text[i] == '+')
        ++i;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data() + i, text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range)
        return std::nullopt;
    (void)end;
    return value;
}

int compareDecimal(std::string_view a, std::string_view b)
{
    const auto x = decompose(a).value_or(Decimal{});
    const auto y = decompose(b).value_or(Decimal{});
    const bool xNegative = x.negative && !x.digits.empty();
    const bool yNegative = y.negative && !y.digits.empty();
    // A text that is no number has become zero by now, and "-0" counts as equal to "0".
    if (xNegative != yNegative)
        return xNegative ? -1 : 1;
    const int magnitude = compareMagnitude(x, y);
    return xNegative ? -magnitude : magnitude;
}
