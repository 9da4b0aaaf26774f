/*
 * Finds where an ASF header keeps its length fields and builds the byte changes that update them.
 * The search walks the objects inside the header object and records absolute offsets, the packet
 * size and the preroll; the patch builder works from that record alone, so the header has to be
 * parsed only once. No file is touched here: the caller supplies the first bytes and writes the
 * patches.
 */
#include "platform/wma/asfheader.h"

#include <algorithm>
#include <array>

namespace {

using Guid = std::array<unsigned char, 16>;

constexpr Guid headerObject{0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11,
                            0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};
constexpr Guid filePropertiesObject{0xA1, 0xDC, 0xAB, 0x8C, 0x47, 0xA9, 0xCF, 0x11,
                                    0x8E, 0xE4, 0x00, 0xC0, 0x0C, 0x20, 0x53, 0x65};
constexpr Guid dataObject{0x36, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11,
                          0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};

constexpr std::uint64_t headerObjectSize = 30;  // GUID, size, object count, two reserved bytes
constexpr std::uint64_t objectHeaderSize = 24;  // GUID and size
constexpr std::uint64_t filePropertiesSize = 104;
constexpr std::uint64_t dataObjectHeaderSize = 50;

// Offsets in the file properties object.
constexpr std::uint64_t fileSizeAt = 40;
constexpr std::uint64_t packetCountAt = 56;
constexpr std::uint64_t playDurationAt = 64;
constexpr std::uint64_t sendDurationAt = 72;
constexpr std::uint64_t prerollAt = 80;
constexpr std::uint64_t minPacketSizeAt = 92;
constexpr std::uint64_t maxPacketSizeAt = 96;
// Offsets in the data object.
constexpr std::uint64_t objectSizeAt = 16;
constexpr std::uint64_t dataPacketCountAt = 40;

// The caller must have checked that all the bytes asked for are there. Reading runs from the
// highest byte down: 0x10 0x27 gives 0x27 first, then 0x2710, which is 10000.
std::uint64_t readLittleEndian(std::span<const unsigned char> bytes, std::uint64_t at, int size)
{
    std::uint64_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | bytes[at + static_cast<std::uint64_t>(i)];
    return value;
}

// The length is tested first, so a GUID cut off by the end of the bytes simply does not match.
bool isGuid(std::span<const unsigned char> bytes, std::uint64_t at, const Guid& guid)
{
    return at + guid.size() <= bytes.size() &&
        std::equal(guid.begin(), guid.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

// The patched fields are all 8 bytes wide: 10000 becomes 0x10 0x27 and six zeros.
FilePatch littleEndian(std::uint64_t offset, std::uint64_t value)
{
    FilePatch patch{offset, std::vector<unsigned char>(8)};
    for (auto& byte : patch.bytes) {
        byte = static_cast<unsigned char>(value & 0xff);
        value >>= 8;
    }
    return patch;
}

}  // namespace

std::optional<AsfLengthFields> findAsfLengthFields(std::span<const unsigned char> bytes)
{
    if (!isGuid(bytes, 0, headerObject) || bytes.size() < headerObjectSize)
        return std::nullopt;
    const std::uint64_t headerSize = readLittleEndian(bytes, 16, 8);
    // The header object starts the file, so its size is also the data object's offset. Comparing
    // it with the number of bytes first keeps the addition after it from wrapping round on a huge
    // size.
    if (headerSize < headerObjectSize || headerSize > bytes.size() ||
        headerSize + dataObjectHeaderSize > bytes.size() || !isGuid(bytes, headerSize, dataObject))
        return std::nullopt;
    AsfLengthFields fields;
    fields.dataObject = headerSize;
    bool found = false;
    for (std::uint64_t at = headerObjectSize; at + objectHeaderSize <= headerSize;) {
        const std::uint64_t size = readLittleEndian(bytes, at + 16, 8);
        // A size of 0 would keep the walk on the same object forever. Subtracting from the
        // header's size, instead of adding to the position, cannot overflow.
        if (size < objectHeaderSize || size > headerSize - at)
            return std::nullopt;
        if (isGuid(bytes, at, filePropertiesObject)) {
            // The last field read ends at byte 100 of the object, so this check keeps the reads
            // inside it.
            if (size < filePropertiesSize)
                return std::nullopt;
            fields.fileProperties = at;
            fields.prerollMs = readLittleEndian(bytes, at + prerollAt, 8);
            const auto minimum = static_cast<std::uint32_t>(readLittleEndian(bytes, at + minPacketSizeAt, 4));
            const auto maximum = static_cast<std::uint32_t>(readLittleEndian(bytes, at + maxPacketSizeAt, 4));
            // Sizes are worked out as packets times this one size, so it must be fixed and not
            // zero.
            if (minimum == 0 || minimum != maximum)
                return std::nullopt;
            fields.packetSize = minimum;
            found = true;
        }
        at += size;
    }
    if (!found)
        return std::nullopt;
    return fields;
}

// The patches overwrite fields in place and move nothing. With 10 packets of 3200 bytes the data
// object's size becomes 32050; a preroll of 3000 ms adds 30000000 units to the play duration.
std::vector<FilePatch> asfLengthPatches(const AsfLengthFields& fields, std::uint64_t fileSize, std::uint64_t packets,
                                        std::uint64_t duration100ns)
{
    const std::uint64_t properties = fields.fileProperties;
    // The play duration counts the preroll as well; the send duration does not.
    return {littleEndian(properties + fileSizeAt, fileSize),
            littleEndian(properties + packetCountAt, packets),
            littleEndian(properties + playDurationAt, duration100ns + fields.prerollMs * 10000),
            littleEndian(properties + sendDurationAt, duration100ns),
            littleEndian(fields.dataObject + objectSizeAt, dataObjectHeaderSize + packets * fields.packetSize),
            littleEndian(fields.dataObject + dataPacketCountAt, packets)};
}
