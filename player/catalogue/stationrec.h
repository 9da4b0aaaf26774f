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
struct ShortString {
    static constexpr std::size_t capacity = N;

    std::uint8_t length = 0;
    std::array<char, N> chars{};

    // The stored bytes; a length byte beyond the room is cut to the room.
    std::string_view bytes() const { return {chars.data(), std::min<std::size_t>(length, N)}; }

    // Stores the bytes cut to the room; the unused tail is zero.
    void setBytes(std::string_view value)
    {
        const auto n = std::min(value.size(), N);
        chars.fill(0);
        std::memcpy(chars.data(), value.data(), n);
        length = static_cast<std::uint8_t>(n);
    }

    // The text as UTF-8, and the text stored from UTF-8 through the code page.
    std::string text() const;
    void setText(std::string_view utf8);

    // Cuts an oversized length byte and zeroes the bytes after the text.
    void normalise()
    {
        const auto n = std::min<std::size_t>(length, N);
        length = static_cast<std::uint8_t>(n);
        std::fill(chars.begin() + static_cast<std::ptrdiff_t>(n), chars.end(), '\0');
    }
};

struct StationRecord {
    ShortString<100> name;
    ShortString<254> streamUrl;
    ShortString<254> homeUrl;
    ShortString<30> language;
    ShortString<30> country;
    ShortString<30> category;
    ShortString<10> speed;
    ShortString<100> description;
    std::uint8_t tv = 0;
    std::uint8_t favorite = 0;
    // When the station last changed: days since 1899-12-30 as a little-endian double (common/tdatetime.h).
    std::array<std::uint8_t, 8> modifiedBytes{};
    std::uint8_t mp3Pro = 0;
    ShortString<30> reserved;

    bool isTv() const { return tv != 0; }
    bool isFavorite() const { return favorite != 0; }
    bool isMp3Pro() const { return mp3Pro != 0; }
    void setTv(bool value) { tv = value ? 1 : 0; }
    void setFavorite(bool value) { favorite = value ? 1 : 0; }
    void setMp3Pro(bool value) { mp3Pro = value ? 1 : 0; }

    double modified() const { return std::bit_cast<double>(modifiedBytes); }
    void setModified(double value) { modifiedBytes = std::bit_cast<std::array<std::uint8_t, 8>>(value); }

    // Every byte that carries no meaning set to zero, Booleans to 0 or 1.
    void normalise();
};

#pragma pack(pop)

inline constexpr std::size_t stationRecordSize = 858;
static_assert(sizeof(StationRecord) == stationRecordSize);
static_assert(offsetof(StationRecord, name) == 0);
static_assert(offsetof(StationRecord, streamUrl) == 101);
static_assert(offsetof(StationRecord, homeUrl) == 356);
static_assert(offsetof(StationRecord, language) == 611);
static_assert(offsetof(StationRecord, country) == 642);
static_assert(offsetof(StationRecord, category) == 673);
static_assert(offsetof(StationRecord, speed) == 704);
static_assert(offsetof(StationRecord, description) == 715);
static_assert(offsetof(StationRecord, tv) == 816);
static_assert(offsetof(StationRecord, favorite) == 817);
static_assert(offsetof(StationRecord, modifiedBytes) == 818);
static_assert(offsetof(StationRecord, mp3Pro) == 826);
static_assert(offsetof(StationRecord, reserved) == 827);

// The record from exactly stationRecordSize bytes, normalised; and the record's own bytes.
StationRecord stationFromBytes(std::string_view bytes);
std::string_view bytesOf(const StationRecord& station);
