#include "player/shell/commandline.h"

#include "common/text.h"

bool readminutes(const std::string& text, std::uint16_t& minutes)
{
    std::size_t i = 0;
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        i = 1;
    }
    if (i == text.size())
        return false;
    std::uint32_t value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        // Only the value modulo 65536 is kept, so any number of digits fits.
        value = (value * 10 + static_cast<std::uint32_t>(text[i] - '0')) & 0xFFFFu;
    }
    if (negative)
        value = (0x10000u - value) & 0xFFFFu;
    minutes = static_cast<std::uint16_t>(value);
    return true;
}

namespace {
std::string stripspacesandquotes(std::string text)
{
    const auto strip = [](char c) { return c == ' ' || c == '"'; };
    std::size_t first = 0;
    while (first < text.size() && strip(text[first]))
        ++first;
    std::size_t last = text.size();
    while (last > first && strip(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}
}  // namespace

TPlayerCommandLine readcommandline(const std::vector<std::string>& arguments)
{
    TPlayerCommandLine line;
    std::size_t next = 0;
    if (!arguments.empty() && sameText(arguments[0], "RECORD")) {
        line.recordmode = true;
        next = 1;
        if (arguments.size() > 1 && readminutes(arguments[1], line.minutes))
            next = 2;
    }
    std::string name;
    for (std::size_t i = next; i < arguments.size(); ++i) {
        if (i > next)
            name += ' ';
        name += arguments[i];
    }
    line.station = stripspacesandquotes(trimmed(name));
    return line;
}
