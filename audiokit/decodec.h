/*
 * Declares the codec description and the functions that reach the shared registry. A TdeCodec
 * gathers what it knows in its constructor, and its accessors then answer from those stored values
 * without calling the driver again. Format structures stay owned by the codec and are lent out
 * through TFormatInfo.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "audiokit/deconversiondriver.h"
#include "audiokit/dewaveformat.h"

enum class TCodecCapability {
    ccConvertOtherFormat,
    ccConvertSameFormat,
    ccSupportsFilters,
    ccSupportsHardware,
    ccSupportsAsync,
    ccLocalInstall,
    ccDisabled
};
using TCodecCapabilities = std::set<TCodecCapability>;

// A view of one entry in a codec's format list: the text is copied, the structure is not.
struct TFormatInfo {
    std::string Description;  // at most 128 characters
    // Owned by the codec, so it is invalid once the registry is freed or refreshed.
    const TdeWaveFormat* WaveFormatEx = nullptr;
};

// The description of one installed conversion driver and of every format it supports.
class TdeCodec {
public:
    // Throws EACMCodecError when a driver query fails, which RefreshCodecs takes as a reason to
    // skip the driver.
    explicit TdeCodec(TDriverId adriverid);
    TdeCodec(const TdeCodec&) = delete;
    TdeCodec& operator=(const TdeCodec&) = delete;

    TDriverId DriverID() const { return FDriverID; }
    std::int32_t DriverPriority() const { return FDriverPriority; }
    const TCodecCapabilities& Capabilities() const { return FCapabilities; }
    const std::string& ShortName() const { return FDetails.shortname; }
    const std::string& LongName() const { return FDetails.longname; }
    const std::string& Copyright() const { return FDetails.copyright; }
    const std::string& Licensing() const { return FDetails.licensing; }
    const std::string& Features() const { return FDetails.features; }
    std::uintptr_t IconHandle() const { return FDetails.icon; }
    bool IsOpen() const { return FIsOpen; }
    std::uint32_t WaveFormatActualSize() const { return FWaveFormatActualSize; }
    std::uint32_t WaveFormatExtendedSize() const
    {
        // Bytes the driver's largest format needs beyond the plain header: 0 when it reports no
        // more than the header size.
        return FWaveFormatActualSize - static_cast<std::uint32_t>(waveformatheadersize);
    }
    std::size_t SupportedFormatCount() const { return FFormatList.size(); }
    // An index past the end throws std::out_of_range.
    TFormatInfo SupportedFormat(std::size_t index) const;

private:
    struct TFormatEntry {
        std::string text;
        std::unique_ptr<TdeWaveFormat> format;
    };
    TDriverId FDriverID;
    TdeDriverDetails FDetails;
    std::int32_t FDriverPriority = 0;
    // Decoded once from FDetails.support.
    TCodecCapabilities FCapabilities;
    bool FIsOpen = false;
    std::uint32_t FWaveFormatActualSize = static_cast<std::uint32_t>(waveformatheadersize);
    std::vector<TFormatEntry> FFormatList;
};

// The registry of every enabled driver, filled on first use; a driver that cannot be described
// is left out.
std::size_t GetCodecCount();
// Fills the registry if needed, then throws std::out_of_range for an index at or past
// GetCodecCount().
TdeCodec& GetCodec(std::size_t index);
void RefreshCodecs();
// Destroys the codecs, ending the life of references and format pointers taken from them.
void FreeCodecs();
