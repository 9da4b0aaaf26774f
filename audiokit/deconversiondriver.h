#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audiokit/deerrors.h"
#include "audiokit/dewaveformat.h"

// The conversion layer the kit converts wave formats through: it lists the installed drivers and
// their formats, describes and suggests formats, and opens streams that convert whole blocks from
// one format to another through a prepared header. Every call but the list of drivers answers
// with a TMMResult.

inline constexpr std::uint32_t ACM_STREAMOPENF_QUERY = 0x1;
inline constexpr std::uint32_t ACM_STREAMOPENF_NONREALTIME = 0x4;
inline constexpr std::uint32_t ACM_FORMATSUGGESTF_WFORMATTAG = 0x10000;
inline constexpr std::uint32_t ACM_STREAMCONVERTF_BLOCKALIGN = 0x4;
inline constexpr std::uint32_t ACM_STREAMCONVERTF_START = 0x10;
inline constexpr std::uint32_t ACM_STREAMCONVERTF_END = 0x20;
inline constexpr std::uint32_t ACMSTREAMHEADER_STATUSF_DONE = 0x10000;
inline constexpr std::uint32_t ACMSTREAMHEADER_STATUSF_PREPARED = 0x20000;

// The one header a stream converts through. The driver sets and clears the prepared bit.
struct TAcmStreamHeader {
    std::uint32_t cbStruct = 0;
    std::uint32_t fdwStatus = 0;
    std::uintptr_t dwUser = 0;
    std::uint8_t* pbSrc = nullptr;
    std::uint32_t cbSrcLength = 0;
    std::uint32_t cbSrcLengthUsed = 0;
    std::uintptr_t dwSrcUser = 0;
    std::uint8_t* pbDst = nullptr;
    std::uint32_t cbDstLength = 0;
    std::uint32_t cbDstLengthUsed = 0;
    std::uintptr_t dwDstUser = 0;
    std::uint32_t dwReservedDriver[10] = {};
};

// One open conversion stream; destroying it closes it.
class IdeConversionStream {
public:
    virtual ~IdeConversionStream() = default;
    // Destination bytes needed for sourcebytes source bytes (0 when less than one block).
    virtual TMMResult size(std::uint32_t sourcebytes, std::uint32_t& destbytes) = 0;
    virtual TMMResult prepareheader(TAcmStreamHeader& header) = 0;
    virtual TMMResult unprepareheader(TAcmStreamHeader& header) = 0;
    // Converts whole blocks of cbSrcLength bytes, sets cbSrcLengthUsed and cbDstLengthUsed.
    virtual TMMResult convert(TAcmStreamHeader& header, std::uint32_t flags) = 0;
    virtual TMMResult reset() = 0;
};

using TDriverId = std::uintptr_t;

struct TdeDriverDetails {
    std::uint32_t support = 0;  // ACMDRIVERDETAILS_SUPPORTF_ bits
    std::string shortname, longname, copyright, licensing, features;
    std::uintptr_t icon = 0;
};

class IdeConversionDriver {
public:
    virtual ~IdeConversionDriver() = default;
    virtual TMMResult formattagdetails(std::uint16_t tag, std::string& name) = 0;
    virtual TMMResult formatdetails(const TdeWaveFormat& format, std::string& text) = 0;
    // Fills dest with a format reachable from source; with ACM_FORMATSUGGESTF_WFORMATTAG, of dest's tag.
    virtual TMMResult formatsuggest(const TdeWaveFormat& source, TdeWaveFormat& dest, std::uint32_t flags) = 0;
    // With ACM_STREAMOPENF_QUERY only answers and leaves stream empty.
    virtual TMMResult streamopen(std::unique_ptr<IdeConversionStream>& stream, const TdeWaveFormat& in,
                                 const TdeWaveFormat& out, std::uint32_t flags) = 0;

    // The installed drivers, for the codec registry and the format chooser.
    virtual std::vector<TDriverId> enumdrivers() = 0;
    virtual TMMResult driverdetails(TDriverId id, TdeDriverDetails& details) = 0;
    virtual TMMResult driverpriority(TDriverId id, std::int32_t& priority) = 0;
    virtual TMMResult driveropen(TDriverId id) = 0;
    virtual TMMResult maxformatsize(TDriverId id, std::uint32_t& size) = 0;
    // Calls back with the text and structure of every format; a false answer stops the walk.
    virtual TMMResult enumformats(TDriverId id,
                                  const std::function<bool(const std::string&, const TdeWaveFormat&)>& each) = 0;
    virtual TMMResult driverclose(TDriverId id) = 0;
};
