#include "recorder/logic/commandline.h"

#include <charconv>
#include <cstdint>

std::optional<int> strtoint(const std::string& text)
{
    std::string_view digits(text);
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    if (digits.empty() || digits.front() == '+' || digits.front() == '-')
        return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc{} || end != digits.data() + digits.size())
        return std::nullopt;
    if (negative)
        value = -value;
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<int>(value);
}

TRecorderCommandLine readrecordercommandline(const std::vector<std::string>& parameters)
{
    TRecorderCommandLine result;
    if (parameters.empty())
        return result;
    const auto number = strtoint(parameters.front());
    if (!number) {
        result.message = "Invalid parameter \"" + parameters.front() + "\"";
        return result;
    }
    result.recminutes = static_cast<int>(static_cast<std::uint16_t>(*number));
    return result;
}
