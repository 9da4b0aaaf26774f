#include "player/catalogue/streamname.h"

#include "common/codepage.h"
#include "common/text.h"
#include "player/catalogue/utf8check.h"

#include <algorithm>
#include <vector>

namespace {
// What servers send when nobody named the stream; compared without case.
constexpr std::string_view defaultNames[] = {
    "NO NAME",      "NONAME",    "UNNAMED",  "UNNAMED SERVER", "UNSPECIFIED NAME",
    "UNSPECIFIED",  "UNKNOWN",   "UNTITLED", "NONE",           "N/A",
    "NULL",         "UNDEFINED", "STREAM",   "DEFAULT STREAM", "MY STATION",
    "STATION NAME", "RADIO",     "ICECAST",  "SHOUTCAST",      "THIS IS MY SERVER NAME"};

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// C0 controls, DEL and the C1 controls (U+0080 to U+009F, written C2 80 to C2 9F) become
// blanks, and each run of blanks one.
std::string withoutControls(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    const auto blank = [&out] {
        if (!out.empty() && out.back() != ' ')
            out += ' ';
    };
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (byte <= 0x20 || byte == 0x7F) {
            blank();
        } else if (byte == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) <= 0x9F) {
            blank();
            ++i;
        } else {
            out += static_cast<char>(byte);
        }
    }
    return out;
}

// Cut to the limit at the start of a character.
void cutToLimit(std::string& utf8)
{
    if (utf8.size() <= streamNameLimit)
        return;
    std::size_t end = streamNameLimit;
    while (end > 0 && isContinuation(static_cast<unsigned char>(utf8[end])))
        --end;
    utf8.resize(end);
}

// A letter or digit of any script: any character beyond ASCII counts.
bool saysSomething(std::string_view utf8)
{
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 || (byte >= '0' && byte <= '9') || ((byte | 0x20) >= 'a' && (byte | 0x20) <= 'z'))
            return true;
    }
    return false;
}
}

std::string streamNameText(std::string_view headerBytes)
{
    // Only the start of a long header is looked at, cut before a byte that continues a character.
    std::size_t end = std::min(headerBytes.size(), 4 * streamNameLimit);
    while (end < headerBytes.size() && end > 0 && isContinuation(static_cast<unsigned char>(headerBytes[end])))
        --end;
    const std::string_view head = headerBytes.substr(0, end);
    std::string name = trimmed(withoutControls(isValidUtf8(head) ? std::string(head) : cp1252ToUtf8(head)));
    cutToLimit(name);
    name = trimmed(name);
    if (!saysSomething(name))
        return {};
    const std::string key = asciiUpperCase(name);
    for (const std::string_view known : defaultNames)
        if (key == known)
            return {};
    return name;
}

std::optional<StreamHead> readStreamHead(std::string_view head)
{
    std::vector<std::string_view> lines;
    while (!head.empty()) {
        const auto end = head.find('\n');
        std::string_view line = head.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        head = end == std::string_view::npos ? std::string_view() : head.substr(end + 1);
    }
    if (lines.empty())
        return std::nullopt;
    const std::string_view statusLine = lines.front();
    const auto space = statusLine.find(' ');
    const std::string_view protocol = statusLine.substr(0, space);
    if (space == std::string_view::npos || (protocol != "ICY" && !protocol.starts_with("HTTP/")))
        return std::nullopt;
    const std::string_view code = statusLine.substr(space + 1, 3);
    StreamHead result;
    for (const char digit : code) {
        if (digit < '0' || digit > '9' || code.size() != 3)
            return std::nullopt;
        result.status = result.status * 10 + (digit - '0');
    }
    if (code.size() != 3)
        return std::nullopt;
    // The first of the name headers, in their order, that has a value.
    std::size_t best = streamNameHeaders.size();
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const auto colon = lines[i].find(':');
        if (colon == std::string_view::npos)
            continue;
        const std::string field = asciiUpperCase(trimmed(lines[i].substr(0, colon)));
        const std::string_view value = lines[i].substr(colon + 1);
        for (std::size_t k = 0; k < best; ++k)
            if (field == asciiUpperCase(streamNameHeaders[k]) && !trimmed(value).empty()) {
                result.name = std::string(value.substr(value.find_first_not_of(" \t")));
                best = k;
                break;
            }
    }
    return result;
}
