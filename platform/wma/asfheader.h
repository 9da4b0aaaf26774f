#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// Where an ASF file's header keeps the fields that give its length, found in the file's first bytes.
struct AsfLengthFields {
    std::uint64_t fileProperties = 0;  // the file properties object
    std::uint64_t dataObject = 0;  // the data object, whose packets follow its 50 bytes
    std::uint32_t packetSize = 0;  // every data packet's size
    std::uint64_t prerollMs = 0;
};

// The places of the length fields; nothing when the bytes do not start with a whole ASF header
// object that holds a file properties object with a fixed packet size, followed by the data
// object's header.
std::optional<AsfLengthFields> findAsfLengthFields(std::span<const unsigned char> bytes);

// One change to a file: bytes written over at an offset.
struct FilePatch {
    std::uint64_t offset = 0;
    std::vector<unsigned char> bytes;
};

// The changes that make the header tell a file of that size whose data object holds that many
// whole packets, of that duration in units of 100 ns.
std::vector<FilePatch> asfLengthPatches(const AsfLengthFields& fields, std::uint64_t fileSize, std::uint64_t packets,
                                        std::uint64_t duration100ns);
