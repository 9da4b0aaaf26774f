#include "audiokit/dedrivers.h"

namespace {
// Reports no drivers and turns down the rest with error codes, which CheckMMResult turns into
// exceptions for its callers.
class TNoConversionDriver final : public IdeConversionDriver {
public:
    TMMResult formattagdetails(std::uint16_t, std::string&) override { return MMSYSERR_NODRIVER; }
    TMMResult formatdetails(const TdeWaveFormat&, std::string&) override { return MMSYSERR_NODRIVER; }
    // The destination format is left as the caller passed it.
    TMMResult formatsuggest(const TdeWaveFormat&, TdeWaveFormat&, std::uint32_t) override { return ACMERR_NOTPOSSIBLE; }
    TMMResult streamopen(std::unique_ptr<IdeConversionStream>&, const TdeWaveFormat&, const TdeWaveFormat&,
                         std::uint32_t) override
    {
        // The stream pointer stays empty, for a query as well as for a real open.
        return ACMERR_NOTPOSSIBLE;
    }
    // With no ids to walk, RefreshCodecs ends with an empty registry rather than an error.
    std::vector<TDriverId> enumdrivers() override { return {}; }
    // No id can have come from enumdrivers, so the calls taking one reject it as an invalid
    // handle.
    TMMResult driverdetails(TDriverId, TdeDriverDetails&) override { return MMSYSERR_INVALHANDLE; }
    TMMResult driverpriority(TDriverId, std::int32_t&) override { return MMSYSERR_INVALHANDLE; }
    TMMResult driveropen(TDriverId) override { return MMSYSERR_INVALHANDLE; }
    TMMResult maxformatsize(TDriverId, std::uint32_t&) override { return MMSYSERR_INVALHANDLE; }
    TMMResult enumformats(TDriverId, const std::function<bool(const std::string&, const TdeWaveFormat&)>&) override
    {
        return MMSYSERR_INVALHANDLE;
    }
    TMMResult driverclose(TDriverId) override { return MMSYSERR_INVALHANDLE; }
};

class TNoWaveInDriver final : public IdeWaveInDriver {
public:
    TMMResult open(TWaveInHandle&, int, const TdeWaveFormat&, std::weak_ptr<IdeWaveInWindow>, std::uint32_t) override
    {
        // For this code mmresultmessage gives the recording channel advice. No handle is set, so
        // the calls below have no valid one to work on.
        return MMSYSERR_BADDEVICEID;
    }
    TMMResult prepareheader(TWaveInHandle, TWaveHdr&) override { return MMSYSERR_INVALHANDLE; }
    TMMResult unprepareheader(TWaveInHandle, TWaveHdr&) override { return MMSYSERR_INVALHANDLE; }
    TMMResult addbuffer(TWaveInHandle, TWaveHdr&) override { return MMSYSERR_INVALHANDLE; }
    TMMResult start(TWaveInHandle) override { return MMSYSERR_INVALHANDLE; }
    TMMResult reset(TWaveInHandle) override { return MMSYSERR_INVALHANDLE; }
    TMMResult close(TWaveInHandle) override { return MMSYSERR_INVALHANDLE; }
};

class TNoFormatChooser final : public IdeFormatChooser {
public:
    // Differs from ACMERR_CANCELED, so callers can tell a missing chooser from a user who
    // cancelled.
    TMMResult choose(const std::string&, TWaveFormatBuffer&, std::uint32_t) override { return MMSYSERR_NODRIVER; }
};

TNoConversionDriver noconversion;
TNoWaveInDriver nowavein;
TNoFormatChooser nochooser;
IdeConversionDriver* installedconversion = &noconversion;
IdeWaveInDriver* installedwavein = &nowavein;
IdeFormatChooser* installedchooser = &nochooser;
}  // namespace

IdeConversionDriver& conversiondriver()
{
    return *installedconversion;
}
void installconversiondriver(IdeConversionDriver* driver)
{
    // The pointer is kept without taking ownership, so the driver must outlive its use here;
    // uninstall it before destroying it. The same holds for the other two services.
    installedconversion = driver ? driver : &noconversion;
}
IdeWaveInDriver& waveindriver()
{
    return *installedwavein;
}
void installwaveindriver(IdeWaveInDriver* driver)
{
    installedwavein = driver ? driver : &nowavein;
}
IdeFormatChooser& formatchooser()
{
    return *installedchooser;
}
void installformatchooser(IdeFormatChooser* chooser)
{
    installedchooser = chooser ? chooser : &nochooser;
}
