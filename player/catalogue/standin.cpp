/*
 * Turns UTF-8 text into Windows-1252 text, putting a spelling where the plain conversion would
 * give a question mark. The main loop cuts one code point at a time off the front, offers it to
 * the code page conversion, and turns to the letter tables only when that conversion cannot hold
 * it. A code point outside the tables ends up as hexadecimal digits in braces. Nothing is kept
 * between calls, and each table is indexed by the distance from the first code point of its range.
 */
#include "player/catalogue/standin.h"

#include "common/codepage.h"

#include <array>
#include <cstdint>
#include <optional>

namespace {
// U+0100 to U+017F, one Latin letter each.
constexpr std::string_view latinExtendedA = "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIiJjJjKkkLlLlLlL"
                                            "lLlNnNnNnnNnOoOoOoOoRrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";
// spelled() indexes this text with code - 0x100 up to 0x17F, so it needs exactly 128 letters.
static_assert(latinExtendedA.size() == 0x80);

// U+0410 to U+042F; the small letters U+0430 to U+044F are the same in small letters.
constexpr std::array<std::string_view, 32> cyrillic = {"A",  "B",  "V",  "G",    "D", "E", "Zh", "Z", "I",  "Y", "K",
                                                       "L",  "M",  "N",  "O",    "P", "R", "S",  "T", "U",  "F", "Kh",
                                                       "Ts", "Ch", "Sh", "Shch", "",  "Y", "",   "E", "Yu", "Ya"};

// U+0400 to U+040F; the small letters are U+0450 to U+045F.
constexpr std::array<std::string_view, 16> cyrillicExtra = {"E", "Yo", "Dj", "G", "Ye", "Dz", "I", "Yi",
                                                            "J", "Lj", "Nj", "C", "K",  "I",  "U", "Dz"};

// U+0391 to U+03A9 (U+03A2 is not assigned; it stands for the final sigma U+03C2).
constexpr std::array<std::string_view, 25> greek = {"A", "V", "G", "D", "E", "Z", "I", "Th", "I", "K",  "L",  "M", "N",
                                                    "X", "O", "P", "R", "S", "S", "T", "Y",  "F", "Ch", "Ps", "O"};

// Changes only A to Z, which is enough because the tables hold plain ASCII: "Shch" becomes "shch".
std::string smallLetters(std::string_view text)
{
    std::string small(text);
    for (char& c : small)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    return small;
}

// The next code point and its length in bytes; nullopt for a broken sequence (one byte long).
std::optional<char32_t> nextCodePoint(std::string_view text, std::size_t& length)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    // Stays 1 on every failure below, so the caller skips only the lead byte and tries again at
    // the next. A three-byte sequence cut off after two bytes therefore gives two underscores. The
    // text must not be empty, since byte 0 is read unchecked.
    length = 1;
    if (lead < 0x80)
        return lead;
    std::size_t count = 0;
    char32_t value = 0;
    char32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
        count = 2, value = lead & 0x1Fu, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        count = 3, value = lead & 0x0Fu, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        count = 4, value = lead & 0x07u, least = 0x10000;
    } else {
        return std::nullopt;
    }
    if (text.size() < count)
        return std::nullopt;
    for (std::size_t i = 1; i < count; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return std::nullopt;
        // Each following byte adds six bits: E4 B8 AD starts as 4, becomes 0x138 and ends as
        // 0x4E2D.
        value = (value << 6) | (byte(i) & 0x3Fu);
    }
    // Refuses values written with more bytes than they need (C0 80 for zero), surrogate halves,
    // and values past the end of Unicode.
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return std::nullopt;
    length = count;
    return value;
}

std::string spelled(char32_t code)
{
    if (code >= 0x100 && code < 0x180)
        return std::string(1, latinExtendedA[code - 0x100]);
    if (code >= 0x410 && code < 0x430)
        return std::string(cyrillic[code - 0x410]);
    if (code >= 0x430 && code < 0x450)
        return smallLetters(cyrillic[code - 0x430]);
    if (code >= 0x400 && code < 0x410)
        return std::string(cyrillicExtra[code - 0x400]);
    if (code >= 0x450 && code < 0x460)
        return smallLetters(cyrillicExtra[code - 0x450]);
    if (code >= 0x391 && code <= 0x3A9)
        return std::string(greek[code - 0x391]);
    if (code >= 0x3B1 && code <= 0x3C9)
        return smallLetters(greek[code - 0x3B1]);
    constexpr std::string_view digits = "0123456789ABCDEF";
    std::string hex;
    // Digits go in at the front, lowest first, until at least four stand there: U+05D0 gives
    // {05D0}, U+1F600 gives {1F600}.
    for (char32_t rest = code; rest != 0 || hex.size() < 4; rest >>= 4)
        hex.insert(hex.begin(), digits[rest & 0xF]);
    return "{" + hex + "}";
}
}

std::string cp1252StandIn(std::string_view utf8)
{
    std::string out;
    while (!utf8.empty()) {
        std::size_t length = 1;
        const auto code = nextCodePoint(utf8, length);
        const std::string_view piece = utf8.substr(0, length);
        utf8.remove_prefix(length);
        if (!code) {
            out += '_';
            continue;
        }
        const std::string held = utf8ToCp1252(piece);
        // The conversion answers "?" for a character it cannot hold. Without the first test a real
        // question mark would be spelled {003F}.
        if (*code == U'?' || held != "?")
            out += held;
        else
            out += spelled(*code);
    }
    return out;
}
