#include "player/catalogue/streamname.h"

#include "common/codepage.h"
#include "common/text.h"
#include "player/catalogue/utf8check.h"

#include <algorithm>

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
