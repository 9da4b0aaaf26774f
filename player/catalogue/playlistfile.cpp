/*
 * Turns the text of a PLS, M3U, XSPF, ASX or HLS playlist into station entries, and writes entries
 * as PLS, M3U or XSPF. readPlaylist checks the bytes, makes them UTF-8, picks the format by
 * content and lets one reader collect raw entries; their addresses are then resolved against the
 * playlist's location and filtered. The tag readers search a lower-cased copy and cut the same
 * offsets out of the original, so both must stay equally long. Views handed between the functions
 * point into strings their callers hold, which must outlive them.
 */
#include "player/catalogue/playlistfile.h"

#include "common/codepage.h"
#include "common/decimal.h"
#include "common/text.h"
#include "player/catalogue/streamaddress.h"
#include "player/catalogue/utf8check.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <map>
#include <optional>

namespace {
// The text as UTF-8 without a BOM; files of older players are often in Windows-1252.
std::string utf8Text(std::string_view bytes)
{
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    // The choice is made for the whole text: one sequence that is not valid UTF-8 sends all of it
    // through the Windows-1252 conversion.
    return isValidUtf8(bytes) ? std::string(bytes) : cp1252ToUtf8(bytes);
}

// The lines are views into the text, which must outlive them. A "\r\n" is cut twice, so "a\r\nb"
// gives "a", "" and "b"; the readers pass over the empty line. Empty text gives one empty line.
std::vector<std::string_view> lines(std::string_view text)
{
    std::vector<std::string_view> result;
    std::size_t start = 0;
    while (start <= text.size()) {
        const auto end = text.find_first_of("\r\n", start);
        result.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return result;
}

// Changes ASCII letters only and never the length, so an offset found in the result is valid in
// the original too. Bytes of multi-byte UTF-8 characters stay as they are.
std::string lowerCased(std::string_view text)
{
    std::string result(text);
    std::ranges::transform(result, result.begin(),
                           [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    return result;
}

bool hasScheme(std::string_view entry)
{
    const auto colon = entry.find(':');
    if (colon == std::string_view::npos || colon < 2)  // "C:" is a drive, not a scheme
        return false;
    // Only characters a scheme may hold can stand before the colon, so "live/a:b" stays a relative
    // entry because of its slash.
    return std::ranges::all_of(entry.substr(0, colon), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '-' ||
            c == '.';
    });
}

// An entry against the playlist's own location; a relative entry of a local playlist names a
// local file, which the user did not choose, so it stays relative and is left out later.
std::string resolved(std::string_view entry, std::string_view location)
{
    // A Windows path (a drive letter, a backslash) names a local file, never a web address.
    const bool windowsPath = entry.find('\\') != std::string_view::npos ||
        (entry.size() >= 2 && entry[1] == ':' &&
         ((entry[0] >= 'a' && entry[0] <= 'z') || (entry[0] >= 'A' && entry[0] <= 'Z')));
    if (hasScheme(entry) || windowsPath)
        return std::string(entry);
    // Without a scheme the playlist itself is local and there is no web address to build on.
    const auto schemeEnd = location.find("://");
    if (schemeEnd == std::string_view::npos || !hasScheme(location))
        return std::string(entry);
    if (entry.starts_with("//"))
        return std::string(location.substr(0, schemeEnd + 1)) + std::string(entry);
    // The search starts behind "://", so its slashes are not taken for the path. When there is no
    // path, pathStart is npos and the origin is the whole location.
    const auto pathStart = location.find('/', schemeEnd + 3);
    const std::string_view origin = location.substr(0, pathStart);
    if (entry.starts_with('/'))
        return std::string(origin) + std::string(entry);
    if (pathStart == std::string_view::npos)
        return std::string(origin) + "/" + std::string(entry);
    std::string_view path = location.substr(pathStart);
    path = path.substr(0, path.find_first_of("?#"));
    return std::string(origin) + std::string(path.substr(0, path.rfind('/') + 1)) + std::string(entry);
}

// One entry as a reader found it, before its address is resolved or checked. Title or address may
// be empty; a title alone is kept so that readPlaylist can count it. Only readXspf fills the
// details.
struct RawEntry {
    std::string title;
    std::string address;
    std::map<std::string, std::string> details = {};
};

// The station fields the player's own XSPF keeps in its extension, by element name.
constexpr std::string_view detailNames[] = {"homepage",  "description", "language", "country",  "genre", "speed",
                                            "favourite", "tv",          "mp3pro",   "modified", "logo"};
// Compared as plain text, whatever prefix a file binds to the namespace. writeXspf spells the same
// prefix out in its tags, so both must change together.
constexpr std::string_view detailPrefix = "tarn:";

// Tags with this prefix belong to HLS; a plain M3U with #EXTM3U and #EXTINF does not match.
bool isHls(const std::vector<std::string_view>& textLines)
{
    return std::ranges::any_of(textLines, [](std::string_view line) { return trimmed(line).starts_with("#EXT-X-"); });
}

bool isXspf(std::string_view text)
{
    // Only the first 4096 bytes are looked at, so the root tag may follow an XML declaration or a
    // comment but must begin within them.
    const std::string start = lowerCased(text.substr(0, 4096));
    return trimmed(start).starts_with("<") && start.find("<playlist") != std::string::npos;
}

// "FileN", "TitleN" (any case): the kind and N; nothing for other keys.
std::optional<std::pair<std::string, int>> plsKey(std::string_view key)
{
    const std::string lower = lowerCased(trimmed(key));
    for (std::string_view kind : {"file", "title"})
        if (lower.starts_with(kind)) {
            // The rest of the key must be a number of 0 or more: "File12" gives "file" and 12,
            // while "Filename" is passed over.
            const auto number = parseWholeNumber<int>(std::string_view(lower).substr(kind.size()));
            if (number && *number >= 0)
                return std::pair{std::string(kind), *number};
        }
    return std::nullopt;
}

bool isPls(const std::vector<std::string_view>& textLines)
{
    // The header line or a single numbered File key is enough, so a list that lost its header is
    // still recognised. A Title key alone is not.
    return std::ranges::any_of(textLines, [](std::string_view line) {
        const std::string text = lowerCased(trimmed(line));
        if (text == "[playlist]")
            return true;
        const auto equals = text.find('=');
        return equals != std::string::npos && plsKey(text.substr(0, equals)) &&
            plsKey(text.substr(0, equals))->first == "file";
    });
}

std::vector<RawEntry> readPls(const std::vector<std::string_view>& textLines)
{
    // Numbered entries in number order, whatever NumberOfEntries says.
    std::map<int, RawEntry> numbered;
    for (std::string_view line : textLines) {
        const auto equals = line.find('=');
        if (equals == std::string_view::npos)
            continue;
        const auto key = plsKey(line.substr(0, equals));
        if (!key)
            continue;
        const std::string value = trimmed(line.substr(equals + 1));
        (key->first == "file" ? numbered[key->second].address : numbered[key->second].title) = value;
    }
    std::vector<RawEntry> result;
    for (auto& [number, entry] : numbered)
        if (!entry.address.empty() || !entry.title.empty())
            result.push_back(std::move(entry));
    return result;
}

// The comma before an #EXTINF line's title: the first one outside the quoted attribute values
// (group-title="Sport, Live").
std::size_t titleComma(std::string_view line)
{
    // Each quote toggles the state. For #EXTINF:-1 group-title="Sport, Live",News the comma after
    // Sport is skipped and the title is News. A quote left open hides the commas behind it, and
    // npos then means no title.
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == ',' && !quoted)
            return i;
    }
    return std::string::npos;
}

std::vector<RawEntry> readM3u(const std::vector<std::string_view>& textLines)
{
    std::vector<RawEntry> result;
    // Holds the title of the last #EXTINF line until an address line takes it; other lines
    // starting with '#' in between leave it alone.
    std::string title;
    for (std::string_view line : textLines) {
        const std::string text = trimmed(line);
        if (text.empty())
            continue;
        if (text == "--stop--")  // a RealMedia list ends here
            break;
        if (text.starts_with('#')) {
            if (asciiUpperCase(text.substr(0, 8)) == "#EXTINF:") {
                // Two #EXTINF lines in a row mean that the first title never got its address. It
                // is kept without one, to be counted as skipped.
                if (!title.empty())  // the entry before had no address
                    result.push_back({std::move(title), {}});
                const auto comma = titleComma(text);
                title = comma == std::string::npos ? std::string() : trimmed(std::string_view(text).substr(comma + 1));
            }
            continue;
        }
        result.push_back({std::move(title), text});
        // A moved-from string has no promised content, so without this the next address could
        // inherit a stale title.
        title.clear();
    }
    // The last title may also be left waiting when the list ends.
    if (!title.empty())
        result.push_back({std::move(title), {}});
    return result;
}

std::string xmlDecoded(std::string_view text)
{
    // CDATA is taken literally, with no references decoded. 9 is the length of the opening mark
    // and 12 that of both marks; this holds only when the section spans the whole text.
    if (text.starts_with("<![CDATA[") && text.ends_with("]]>"))
        return std::string(text.substr(9, text.size() - 12));
    std::string result;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto semicolon = text[i] == '&' ? text.find(';', i) : std::string_view::npos;
        // An '&' with no ';' within the next ten characters is ordinary text, as in "?a=1&b=2".
        // The longest code point in hex, "&#x10FFFF;", still fits.
        if (semicolon == std::string_view::npos || semicolon - i > 10) {
            result += text[i++];
            continue;
        }
        const std::string_view name = text.substr(i + 1, semicolon - i - 1);
        static const std::map<std::string_view, std::string_view> named = {
            {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}};
        std::optional<unsigned long> code;
        if (name.starts_with("#x") || name.starts_with("#X")) {
            unsigned long value = 0;
            const auto [end, error] = std::from_chars(name.data() + 2, name.data() + name.size(), value, 16);
            // The digits must reach the end of the name, so "&#x41z;" does not count as a
            // character; a value too large for the type is an error as well.
            if (error == std::errc{} && end == name.data() + name.size())
                code = value;
        } else if (name.starts_with('#')) {
            code = parseWholeNumber<unsigned long>(name.substr(1));
        }
        if (const auto found = named.find(name); found != named.end()) {
            result += found->second;
        } else if (code && *code > 0 && *code <= 0x10FFFF && (*code < 0xD800 || *code > 0xDFFF)) {
            const auto c = static_cast<std::uint32_t>(*code);
            // Encodes the code point as one to four UTF-8 bytes by its size. "&#8364;" is 0x20AC
            // and takes the three-byte branch: E2 82 AC.
            if (c < 0x80) {
                result += static_cast<char>(c);
            } else if (c < 0x800) {
                result += static_cast<char>(0xC0 | (c >> 6));
                result += static_cast<char>(0x80 | (c & 0x3F));
            } else if (c < 0x10000) {
                result += static_cast<char>(0xE0 | (c >> 12));
                result += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
                result += static_cast<char>(0x80 | (c & 0x3F));
            } else {
                result += static_cast<char>(0xF0 | (c >> 18));
                result += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
                result += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
                result += static_cast<char>(0x80 | (c & 0x3F));
            }
        } else {
            // An unknown or refused reference stays as it was written, with its '&' and ';'.
            result += text.substr(i, semicolon - i + 1);
        }
        i = semicolon + 1;
    }
    return result;
}

// The text of the first <name> element in the block ("" when there is none); lenient about case.
// The element in the block that opens with "<name" followed by '>' or a blank; npos when none.
std::size_t elementStart(std::string_view lowerBlock, std::string_view name, std::size_t from = 0)
{
    const std::string open = "<" + std::string(name);
    std::size_t at = from;
    while ((at = lowerBlock.find(open, at)) != std::string_view::npos) {
        const std::size_t after = at + open.size();
        // The character after the name decides, so that a search for "track" does not stop at
        // "<trackList>". An element closed in its own tag, such as "<title/>", does not match and
        // counts as absent. The name must be given in lower case.
        if (after < lowerBlock.size() && (lowerBlock[after] == '>' || lowerBlock[after] <= ' '))
            return at;
        at = after;
    }
    return std::string_view::npos;
}

std::string elementText(std::string_view block, std::string_view lowerBlock, std::string_view name)
{
    const std::size_t at = elementStart(lowerBlock, name);
    if (at == std::string_view::npos)
        return {};
    // Skips the attributes of the opening tag. If that tag or the closing one is missing, the
    // result is empty, the same as for an absent element.
    const auto contentStart = lowerBlock.find('>', at);
    if (contentStart == std::string_view::npos)
        return {};
    const auto contentEnd = lowerBlock.find("</" + std::string(name), contentStart);
    if (contentEnd == std::string_view::npos)
        return {};
    // The inner trim brings a CDATA mark to the front, where xmlDecoded expects it; the outer one
    // removes blanks that only decoding brought out. The text is cut from the original block to
    // keep its letter case.
    return trimmed(xmlDecoded(trimmed(block.substr(contentStart + 1, contentEnd - contentStart - 1))));
}

// The player's extension in a track block: the station's other fields by name.
std::map<std::string, std::string> trackDetails(std::string_view block, std::string_view lowerBlock)
{
    std::map<std::string, std::string> details;
    // Lowered because it is searched for in lower-cased text.
    const std::string application = lowerCased(stationNamespace);
    std::size_t at = 0;
    while ((at = elementStart(lowerBlock, "extension", at)) != std::string_view::npos) {
        auto end = lowerBlock.find("</extension", at);
        // An extension that is not closed reaches to the end of the track block.
        end = end == std::string_view::npos ? lowerBlock.size() : end;
        const std::string_view lowerExtension = lowerBlock.substr(at, end - at);
        const auto tagEnd = std::min(lowerExtension.find('>'), lowerExtension.size());
        // The namespace must stand in the opening tag itself; other programs' extensions are
        // passed over, even if their content mentions it.
        if (lowerExtension.substr(0, tagEnd).find(application) != std::string_view::npos) {
            const std::string_view extension = block.substr(at, end - at);
            for (std::string_view name : detailNames) {
                const std::string element = std::string(detailPrefix) + std::string(name);
                // Tells an empty element from an absent one: the first is stored as an empty
                // value, the second leaves no key. The names in detailNames must be lower case to
                // be found here.
                if (elementStart(lowerExtension, element) != std::string_view::npos)
                    details[std::string(name)] = elementText(extension, lowerExtension, element);
            }
            // Only the first extension of the player counts.
            break;
        }
        at = end;
    }
    return details;
}

// Each <track>'s location, title and the player's extension. A track that is not closed before
// the next one or the file's end, and a file without its closing tags, is damaged: what was read
// before stands.
std::vector<RawEntry> readXspf(std::string_view text, bool& damaged)
{
    const std::string lower = lowerCased(text);
    std::vector<RawEntry> result;
    damaged = lower.find("</tracklist") == std::string::npos || lower.find("</playlist") == std::string::npos;
    std::size_t at = 0;
    while ((at = elementStart(lower, "track", at)) != std::string::npos) {
        const std::size_t after = at + 6;
        // The '>' belongs to the search, so "</trackList>" is not taken for the end of a track.
        const auto close = lower.find("</track>", after);
        const auto next = elementStart(lower, "track", after);
        // npos is the largest value, so the minimum is the nearest end that exists. Stopping at
        // the next track keeps an unclosed one from taking its neighbour's title or address.
        auto end = std::min({close, next, lower.size()});
        // The block ended at something other than its own closing tag; it is still read for what
        // it holds.
        if (end != close)
            damaged = true;
        const std::string_view block = text.substr(at, end - at);
        const std::string_view lowerBlock = std::string_view(lower).substr(at, end - at);
        RawEntry entry{elementText(block, lowerBlock, "title"), elementText(block, lowerBlock, "location"),
                       trackDetails(block, lowerBlock)};
        if (!entry.address.empty() || !entry.title.empty())
            result.push_back(std::move(entry));
        at = end;
    }
    return result;
}

bool isAsx(std::string_view text)
{
    const std::string start = lowerCased(text.substr(0, 4096));
    return trimmed(start).starts_with("<") && start.find("<asx") != std::string::npos;
}

// The value of an attribute in a tag's text (lower-cased alongside): quoted either way, or bare
// up to a blank or the tag's end, as real ASX files have it.
std::string attributeValue(std::string_view tag, std::string_view lowerTag, std::string_view name)
{
    std::size_t at = 0;
    while ((at = lowerTag.find(name, at)) != std::string_view::npos) {
        // A blank must stand before the name, so "xhref" does not pass for "href". The tag text is
        // expected to start right behind the element's name.
        const bool starts = at > 0 && static_cast<unsigned char>(lowerTag[at - 1]) <= ' ';
        std::size_t i = at + name.size();
        // Moves on at once, so a rejected match is not found again and the loop ends.
        at = i;
        while (i < tag.size() && static_cast<unsigned char>(tag[i]) <= ' ')
            ++i;
        if (!starts || i >= tag.size() || tag[i] != '=')
            continue;
        ++i;
        while (i < tag.size() && static_cast<unsigned char>(tag[i]) <= ' ')
            ++i;
        if (i >= tag.size())
            return {};
        if (tag[i] == '"' || tag[i] == '\'') {
            const auto end = tag.find(tag[i], i + 1);
            // When the closing quote is missing, the rest of the tag is the value.
            return trimmed(xmlDecoded(tag.substr(i + 1, end == std::string_view::npos ? end : end - i - 1)));
        }
        auto end = i;
        while (end < tag.size() && static_cast<unsigned char>(tag[end]) > ' ' && tag[end] != '>')
            ++end;
        if (end > i && tag[end - 1] == '/' && end == tag.size())
            --end;
        return trimmed(xmlDecoded(tag.substr(i, end - i)));
    }
    return {};
}

// Each <entry>'s first <ref href=...> (an <entryref href=...> names another playlist), with the
// entry's <title>. Tags and attributes in any case; the file need not be valid XML.
std::vector<RawEntry> readAsx(std::string_view text)
{
    const std::string lower = lowerCased(text);
    std::vector<RawEntry> result;
    std::size_t at = 0;
    while ((at = lower.find("<entry", at)) != std::string::npos) {
        const std::size_t after = at + 6;
        // "<entry" also begins "<entryref", so the two are told apart here. A longer name that is
        // neither is skipped by the check below.
        const bool isRef = lower.compare(after, 3, "ref") == 0;
        const std::size_t nameEnd = isRef ? after + 3 : after;
        if (nameEnd >= lower.size() || (lower[nameEnd] != '>' && lower[nameEnd] > ' ')) {
            at = after;
            continue;
        }
        if (isRef) {
            auto tagEnd = lower.find('>', nameEnd);
            tagEnd = tagEnd == std::string::npos ? lower.size() : tagEnd;
            std::string address = attributeValue(text.substr(nameEnd, tagEnd - nameEnd),
                                                 std::string_view(lower).substr(nameEnd, tagEnd - nameEnd), "href");
            // The link to another playlist becomes an untitled entry; that playlist is not opened
            // here.
            if (!address.empty())
                result.push_back({{}, std::move(address)});
            at = tagEnd;
            continue;
        }
        auto end = lower.find("</entry", after);
        if (end == std::string::npos)
            end = lower.size();
        const std::string_view block = text.substr(at, end - at);
        const std::string_view lowerBlock = std::string_view(lower).substr(at, end - at);
        std::size_t ref = 0;
        bool found = false;
        while ((ref = lowerBlock.find("<ref", ref)) != std::string_view::npos) {
            // A tag without '>' reaches to the end of the block. The 4 below is the length of
            // "<ref".
            const std::size_t refEnd = std::min(lowerBlock.find('>', ref), lowerBlock.size());
            std::string address = attributeValue(block.substr(ref + 4, refEnd - ref - 4),
                                                 lowerBlock.substr(ref + 4, refEnd - ref - 4), "href");
            if (!address.empty()) {
                result.push_back({elementText(block, lowerBlock, "title"), std::move(address)});
                found = true;
                // Further refs of an entry are alternative sources for the same item, so the first
                // with an address is enough.
                break;
            }
            ref = refEnd;
        }
        // A title without a usable ref is passed on so that readPlaylist can count it as skipped.
        if (!found)
            if (std::string title = elementText(block, lowerBlock, "title"); !title.empty())
                result.push_back({std::move(title), {}});
        at = end;
    }
    return result;
}

// The text as XML character data: markup characters as entities, line breaks and tabs as
// character references so that they come back as they were, other control characters (which XML
// cannot hold) as blanks.
std::string xmlEscaped(std::string_view text)
{
    std::string result;
    for (char c : text) {
        switch (c) {
        case '&': result += "&amp;"; break;
        case '<': result += "&lt;"; break;
        case '>': result += "&gt;"; break;
        case '"': result += "&quot;"; break;
        case '\t': result += "&#9;"; break;
        case '\n': result += "&#10;"; break;
        case '\r': result += "&#13;"; break;
        // Without the cast, bytes of UTF-8 letters would be negative where char is signed and
        // would turn into blanks.
        default: result += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
        }
    }
    return result;
}

// Line breaks and other control characters would start a new line of the written file.
std::string oneLine(std::string_view text)
{
    // Without this a title holding a line break followed by "File2=x" would add an entry of its
    // own to a PLS file.
    std::string result(text);
    std::ranges::replace_if(
        result, [](char c) { return static_cast<unsigned char>(c) < 0x20; }, ' ');
    return result;
}
}

PlaylistRead readPlaylist(std::string_view bytes, std::string_view location)
{
    PlaylistRead read;
    if (bytes.size() > maxPlaylistBytes) {
        read.error = playlistTooLargeMessage;
        return read;
    }
    // Control characters other than line ends and tabs are binary data, never a playlist.
    if (std::ranges::any_of(bytes, [](char c) {
            // The cast keeps bytes above 0x7F, which belong to UTF-8 or Windows-1252 letters, from
            // counting as control characters. UTF-16 text is refused here, since its Latin letters
            // carry zero bytes.
            return static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\r' && c != '\n' && c != '\f';
        })) {
        read.error = notAPlaylistMessage;
        return read;
    }
    // Must live as long as textLines, whose views point into it.
    const std::string text = utf8Text(bytes);
    const std::vector<std::string_view> textLines = lines(text);

    // Asked first, because an HLS playlist is also a valid M3U and its media segments would become
    // stations. The playlist as a whole becomes one entry with its own location as address.
    const bool hls = isHls(textLines);
    read.hls = hls;
    // The readers are tried from the most to the least distinctive format. M3U comes last because
    // it has no required mark: each line not starting with '#' passes for an address, and the
    // filter below removes what is none.
    std::vector<RawEntry> raw;
    if (hls)
        raw.push_back({{}, std::string(location)});
    else if (isXspf(text))
        raw = readXspf(text, read.damaged);
    else if (isAsx(text))
        raw = readAsx(text);
    else if (isPls(textLines))
        raw = readPls(textLines);
    else
        raw = readM3u(textLines);

    for (RawEntry& entry : raw) {
        if (entry.address.empty()) {
            // Only titled entries count.
            read.withoutAddress += entry.title.empty() ? 0 : 1;
            continue;
        }
        std::string address = hls ? entry.address : resolved(entry.address, location);
        // The HLS playlist itself is what the user chose, even when it is a local file.
        if (!hls && !isStreamAddress(address)) {
            ++read.refused;
            continue;
        }
        read.entries.push_back({std::move(entry.title), std::move(address), std::move(entry.details)});
    }
    // An error is set only when nothing is left. Refused addresses show that there were entries,
    // which picks the message about missing streams; otherwise the text is not taken for a
    // playlist.
    if (read.entries.empty())
        read.error = read.refused > 0 ? noStreamsMessage : notAPlaylistMessage;
    return read;
}

std::vector<std::string> playlistNotices(const PlaylistRead& read)
{
    // Stays empty when nothing was lost. read.error is not repeated here, so the caller must show
    // it separately.
    std::vector<std::string> notices;
    if (read.damaged)
        notices.emplace_back(damagedPlaylistMessage);
    if (read.withoutAddress > 0)
        notices.push_back(
            std::to_string(read.withoutAddress) +
            (read.withoutAddress == 1 ? " entry without an address was" : " entries without an address were") +
            " skipped.");
    // The protocols are spelled out in the text and must be kept in step with isStreamAddress.
    if (read.refused > 0)
        notices.push_back(std::to_string(read.refused) + (read.refused == 1 ? " entry was" : " entries were") +
                          " left out: only http, https, mms, rtsp and rtmp addresses become stations.");
    return notices;
}

std::string writePls(const std::vector<PlaylistEntry>& entries)
{
    std::string text = "[playlist]\n";
    // Entries are numbered from 1 without gaps, and readPls restores their order from these
    // numbers. Details have no place in this format and are dropped.
    int number = 0;
    for (const PlaylistEntry& entry : entries) {
        const std::string n = std::to_string(++number);
        text += "File" + n + "=" + oneLine(entry.address) + "\n";
        text += "Title" + n + "=" + oneLine(entry.title) + "\n";
        // A length of -1 stands for a stream without a known end.
        text += "Length" + n + "=-1\n";
    }
    text += "NumberOfEntries=" + std::to_string(number) + "\n";
    text += "Version=2\n";
    return text;
}

std::string writeM3u(const std::vector<PlaylistEntry>& entries)
{
    std::string text = "#EXTM3U\n";
    for (const PlaylistEntry& entry : entries) {
        // The comma after -1 is the first one in the line, so titleComma cuts there and a title
        // such as "News, Live" comes back whole.
        text += "#EXTINF:-1," + oneLine(entry.title) + "\n";
        text += oneLine(entry.address) + "\n";
    }
    return text;
}

std::string writeXspf(const std::vector<PlaylistEntry>& entries)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<playlist version=\"1\" xmlns=\"http://xspf.org/ns/0/\" xmlns:tarn=\"" +
        std::string(stationNamespace) + "\">\n  <trackList>\n";
    for (const PlaylistEntry& entry : entries) {
        text += "    <track>\n      <location>" + xmlEscaped(entry.address) + "</location>\n";
        if (!entry.title.empty())
            text += "      <title>" + xmlEscaped(entry.title) + "</title>\n";
        // Written only when there are details, and only for the names in detailNames, in that
        // order; other keys are left out. An empty value still gets its element, which
        // trackDetails reads back as an empty value.
        if (!entry.details.empty()) {
            text += "      <extension application=\"" + std::string(stationNamespace) + "\">\n";
            for (std::string_view name : detailNames)
                if (const auto found = entry.details.find(std::string(name)); found != entry.details.end())
                    text += "        <tarn:" + std::string(name) + ">" + xmlEscaped(found->second) +
                        "</tarn:" + std::string(name) + ">\n";
            text += "      </extension>\n";
        }
        text += "    </track>\n";
    }
    // readXspf takes a file without these closing tags as damaged, so a file cut short in writing
    // is noticed.
    text += "  </trackList>\n</playlist>\n";
    return text;
}
