#pragma once
#include "audiokit/deconversiondriver.h"

// One driver that converts PCM to PCM: any rate from 1000 to 384000 Hz, 8-, 16- or 32-bit
// samples, one to eight channels. Compressed formats are not its business.
class TPcmConversionDriver final : public IdeConversionDriver {
public:
    static constexpr TDriverId driverid = 1;

    TMMResult formattagdetails(std::uint16_t tag, std::string& name) override;
    TMMResult formatdetails(const TdeWaveFormat& format, std::string& text) override;
    TMMResult formatsuggest(const TdeWaveFormat& source, TdeWaveFormat& dest, std::uint32_t flags) override;
    TMMResult streamopen(std::unique_ptr<IdeConversionStream>& stream, const TdeWaveFormat& in,
                         const TdeWaveFormat& out, std::uint32_t flags) override;
    std::vector<TDriverId> enumdrivers() override;
    TMMResult driverdetails(TDriverId id, TdeDriverDetails& details) override;
    TMMResult driverpriority(TDriverId id, std::int32_t& priority) override;
    TMMResult driveropen(TDriverId id) override;
    TMMResult maxformatsize(TDriverId id, std::uint32_t& size) override;
    TMMResult enumformats(TDriverId id,
                          const std::function<bool(const std::string&, const TdeWaveFormat&)>& each) override;
    TMMResult driverclose(TDriverId id) override;
};

// True for a consistent PCM format the driver handles.
bool ispcmformathandled(const TdeWaveFormat& format);

// Installs one driver for the program.
void installpcmconversion();
