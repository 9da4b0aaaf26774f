#include "player/playback/streamtitle.h"

#include "common/codepage.h"
#include "common/text.h"

namespace {

// Bytes of the UTF-8 sequence that starts with the lead byte; 0 for a byte that cannot lead.
std::size_t sequencelength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

bool iscontinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The second byte of some sequences has a narrower range, which rules out overlong forms,
// surrogates and code points above U+10FFFF.
bool secondbyteallowed(unsigned char lead, unsigned char second)
{
    switch (lead) {
    case 0xE0: return second >= 0xA0;
    case 0xED: return second <= 0x9F;
    case 0xF0: return second >= 0x90;
    case 0xF4: return second <= 0x8F;
    default: return true;
    }
}

// C0 controls, DEL and the C1 controls (U+0080 to U+009F, written C2 80 to C2 9F) become blanks.
std::string blankcontrols(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (byte < 0x20 || byte == 0x7F) {
            out += ' ';
        } else if (byte == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) <= 0x9F) {
            out += ' ';
            ++i;
        } else {
            out += static_cast<char>(byte);
        }
    }
    return out;
}

// Cut to the limit at the start of a character.
void cuttolimit(std::string& utf8)
{
    if (utf8.size() <= streamtitlelimit)
        return;
    std::size_t end = streamtitlelimit;
    while (end > 0 && iscontinuation(static_cast<unsigned char>(utf8[end])))
        --end;
    utf8.resize(end);
}

}  // namespace

bool isvalidutf8(std::string_view bytes)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const std::size_t length = sequencelength(lead);
        if (length == 0 || bytes.size() - i < length)
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if (!iscontinuation(static_cast<unsigned char>(bytes[i + k])))
                return false;
        if (length > 1 && !secondbyteallowed(lead, static_cast<unsigned char>(bytes[i + 1])))
            return false;
        i += length;
    }
    return true;
}

std::string streamtitletext(std::string_view bytes)
{
    // A title of a few megabytes is cut long before it is shown: look at no more than the bytes
    // that can make the shown part (four per character at most, in either reading).
    std::string_view considered = bytes.substr(0, streamtitlelimit * 4);
    if (considered.size() < bytes.size())
        while (!considered.empty() && iscontinuation(static_cast<unsigned char>(bytes[considered.size()])))
            considered.remove_suffix(1);
    std::string text = blankcontrols(isvalidutf8(considered) ? std::string(considered) : cp1252ToUtf8(considered));
    text = trimmed(text);
    cuttolimit(text);
    return trimmed(text);
}

TTitleParts splitartist(std::string_view title)
{
    constexpr std::string_view separator = " - ";
    const std::size_t at = title.find(separator);
    if (at == std::string_view::npos)
        return {{}, std::string(title)};
    std::string artist = trimmed(title.substr(0, at));
    std::string rest = trimmed(title.substr(at + separator.size()));
    if (artist.empty() || rest.empty())
        return {{}, std::string(title)};
    return {std::move(artist), std::move(rest)};
}
