/*
 * Builds a registry that describes the installed conversion drivers. The first GetCodecCount or
 * GetCodec call runs RefreshCodecs, which constructs a TdeCodec per driver id; the constructor
 * reads the details, opens the driver, copies its formats and closes it again. The registry is one
 * object shared by these functions, so a reference from GetCodec lasts until the next
 * RefreshCodecs or FreeCodecs.
 */
#include "audiokit/decodec.h"

#include <algorithm>

#include "audiokit/dedrivers.h"

namespace {
struct TRegistry {
    // Tells an empty registry from one never filled. FreeCodecs leaves it set, so the count is
    // then 0 until RefreshCodecs runs.
    bool exists = false;
    std::vector<std::unique_ptr<TdeCodec>> codecs;
};
TRegistry registry;

void ensureregistry()
{
    if (!registry.exists)
        RefreshCodecs();
}

TCodecCapabilities capabilitiesof(std::uint32_t support)
{
    static constexpr std::pair<std::uint32_t, TCodecCapability> bits[] = {
        {0x1, TCodecCapability::ccConvertOtherFormat}, {0x2, TCodecCapability::ccConvertSameFormat},
        {0x4, TCodecCapability::ccSupportsFilters},    {0x8, TCodecCapability::ccSupportsHardware},
        {0x10, TCodecCapability::ccSupportsAsync},     {0x40000000, TCodecCapability::ccLocalInstall},
        {0x80000000, TCodecCapability::ccDisabled}};
    // Support bits 0x5 give ccConvertOtherFormat and ccSupportsFilters; bits without a table row
    // are ignored.
    TCodecCapabilities result;
    for (const auto& [bit, capability] : bits)
        if ((support & bit) != 0)
            result.insert(capability);
    return result;
}
}  // namespace

TdeCodec::TdeCodec(TDriverId adriverid) : FDriverID(adriverid)
{
    IdeConversionDriver& driver = conversiondriver();
    CheckMMResult<EACMCodecError>(driver.driverdetails(FDriverID, FDetails), "Error retrieving driver details.");
    CheckMMResult<EACMCodecError>(driver.driverpriority(FDriverID, FDriverPriority),
                                  "Error retrieving driver priority.");
    FCapabilities = capabilitiesof(FDetails.support);
    CheckMMResult<EACMCodecError>(driver.driveropen(FDriverID), "Error opening driver.");
    FIsOpen = true;
    try {
        std::uint32_t size = 0;
        CheckMMResult<EACMCodecError>(driver.maxformatsize(FDriverID, size),
                                      "Error while requesting size of Wave format.");
        // Never below the plain header size, so the subtraction in WaveFormatExtendedSize cannot
        // wrap.
        FWaveFormatActualSize = std::max(size, static_cast<std::uint32_t>(waveformatheadersize));
        CheckMMResult<EACMCodecError>(
            driver.enumformats(FDriverID,
                               [this](const std::string& text, const TdeWaveFormat& format) {
                                   // The entry owns a copy, so it does not depend on the driver's
                                   // structure outliving the callback.
                                   auto copy = std::make_unique<TdeWaveFormat>();
                                   copy->AssignPWaveFormatEx(format.GetWaveFormatEx());
                                   FFormatList.push_back({text.substr(0, 128), std::move(copy)});
                                   return true;
                               }),
            "Error while enumerating formats.");
    } catch (...) {
        // A constructor that throws gets no destructor call, so the opened driver is closed here.
        // The result is ignored to let the first error through.
        driver.driverclose(FDriverID);
        throw;
    }
    CheckMMResult<EACMCodecError>(driver.driverclose(FDriverID), "Error while closing driver.");
}

TFormatInfo TdeCodec::SupportedFormat(std::size_t index) const
{
    return {FFormatList.at(index).text, FFormatList.at(index).format.get()};
}

std::size_t GetCodecCount()
{
    ensureregistry();
    return registry.codecs.size();
}

TdeCodec& GetCodec(std::size_t index)
{
    ensureregistry();
    return *registry.codecs.at(index);
}

void FreeCodecs()
{
    registry.codecs.clear();
}

void RefreshCodecs()
{
    FreeCodecs();
    // Set before the walk, so a system without drivers is not enumerated again on each query.
    registry.exists = true;
    for (const TDriverId id : conversiondriver().enumdrivers()) {
        try {
            // A codec joins the list only once fully constructed; an EACMError skips that driver,
            // while other exceptions end the walk.
            registry.codecs.push_back(std::make_unique<TdeCodec>(id));
        } catch (const EACMError&) {}
    }
}
