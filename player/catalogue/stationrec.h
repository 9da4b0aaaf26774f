#pragma once
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

static_assert(std::endian::native == std::endian::little, "the catalogue is little-endian on disk");

#pragma pack(push, 1)

// A length byte followed by room for N single-byte (Windows-1252) characters.
template <std::size_t N>
struct shortstring {
    static constexpr std::size_t capacity = N;

    std::uint8_t length = 0;
    std::array<char, N> chars{};

    // The stored bytes; a length byte beyond the room is cut to the room.
    std::string_view bytes() const { return {chars.data(), std::min<std::size_t>(length, N)}; }

    // Stores the bytes cut to the room; the unused tail is zero.
    void setbytes(std::string_view value)
    {
        const auto n = std::min(value.size(), N);
        chars.fill(0);
        std::memcpy(chars.data(), value.data(), n);
        length = static_cast<std::uint8_t>(n);
    }

    // The text as UTF-8, and the text stored from UTF-8 through the code page.
    std::string text() const;
    void settext(std::string_view utf8);

    // Cuts an oversized length byte and zeroes the bytes after the text.
    void normalise()
    {
        const auto n = std::min<std::size_t>(length, N);
        length = static_cast<std::uint8_t>(n);
        std::fill(chars.begin() + static_cast<std::ptrdiff_t>(n), chars.end(), '\0');
    }
};

struct TStationRec {
    shortstring<100> name;
    shortstring<254> streamurl;
    shortstring<254> homeurl;
    shortstring<30> language;
    shortstring<30> country;
    shortstring<30> category;
    shortstring<10> speed;
    shortstring<100> description;
    std::uint8_t tv = 0;
    std::uint8_t favorite = 0;
    std::array<std::uint8_t, 8> modifiedbytes{};  // a TDateTime, little-endian double
    std::uint8_t mp3pro = 0;
    shortstring<30> reserved;

    bool istv() const { return tv != 0; }
    bool isfavorite() const { return favorite != 0; }
    bool ismp3pro() const { return mp3pro != 0; }
    void settv(bool value) { tv = value ? 1 : 0; }
    void setfavorite(bool value) { favorite = value ? 1 : 0; }
    void setmp3pro(bool value) { mp3pro = value ? 1 : 0; }

    double modified() const { return std::bit_cast<double>(modifiedbytes); }
    void setmodified(double value) { modifiedbytes = std::bit_cast<std::array<std::uint8_t, 8>>(value); }

    // Every byte that carries no meaning set to zero, Booleans to 0 or 1.
    void normalise();
};

#pragma pack(pop)

inline constexpr std::size_t stationrecsize = 858;
static_assert(sizeof(TStationRec) == stationrecsize);
static_assert(offsetof(TStationRec, name) == 0);
static_assert(offsetof(TStationRec, streamurl) == 101);
static_assert(offsetof(TStationRec, homeurl) == 356);
static_assert(offsetof(TStationRec, language) == 611);
static_assert(offsetof(TStationRec, country) == 642);
static_assert(offsetof(TStationRec, category) == 673);
static_assert(offsetof(TStationRec, speed) == 704);
static_assert(offsetof(TStationRec, description) == 715);
static_assert(offsetof(TStationRec, tv) == 816);
static_assert(offsetof(TStationRec, favorite) == 817);
static_assert(offsetof(TStationRec, modifiedbytes) == 818);
static_assert(offsetof(TStationRec, mp3pro) == 826);
static_assert(offsetof(TStationRec, reserved) == 827);

// The record from exactly stationrecsize bytes, normalised; and the record's own bytes.
TStationRec stationfrombytes(std::string_view bytes);
std::string_view bytesof(const TStationRec& station);
