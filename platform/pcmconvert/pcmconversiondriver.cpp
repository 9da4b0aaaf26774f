/*
 * Offers PCM-to-PCM conversion as a driver with a single id, and checks formats before a stream is
 * made. ispcmformathandled is the common gate: describing, suggesting and opening refuse what it
 * rejects with ACMERR_NOTPOSSIBLE, and TSwrStream depends on it for non-zero divisors and a known
 * sample width. Calls that take a driver id answer MMSYSERR_INVALHANDLE for a foreign one. The
 * class adds no fields of its own, so opening and closing the driver only check the id.
 */
#include "platform/pcmconvert/pcmconversiondriver.h"

#include <cstdio>
#include <new>

#include "audiokit/dedrivers.h"
#include "platform/pcmconvert/swrstream.h"

bool ispcmformathandled(const TdeWaveFormat& format)
{
    const std::uint16_t bits = format.BitsPerSample();
    const std::uint16_t channels = format.Channels();
    const std::uint32_t rate = format.SamplesPerSec();
    // The derived fields must agree with the basic ones: 16 bits and 2 channels need a block of 4
    // bytes, and at 44100 Hz a byte rate of 176400. The limits also keep that product within 32
    // bits, at most 384000 * 32 = 12288000.
    return format.FormatTag() == WAVE_FORMAT_PCM && (bits == 8 || bits == 16 || bits == 32) && channels >= 1 &&
        channels <= 8 && rate >= 1000 && rate <= 384000 && format.BlockAlign() == bits / 8 * channels &&
        format.AvgBytesPerSec() == rate * format.BlockAlign();
}

TMMResult TPcmConversionDriver::formattagdetails(std::uint16_t tag, std::string& name)
{
    if (tag != WAVE_FORMAT_PCM)
        return ACMERR_NOTPOSSIBLE;
    name = "PCM";
    return MMSYSERR_NOERROR;
}

TMMResult TPcmConversionDriver::formatdetails(const TdeWaveFormat& format, std::string& text)
{
    if (!ispcmformathandled(format))
        return ACMERR_NOTPOSSIBLE;
    char rate[32];
    // The remainder is padded to three digits, so 44100 gives "44.100 kHz" and 8000 gives "8.000
    // kHz".
    std::snprintf(rate, sizeof rate, "%u.%03u kHz", format.SamplesPerSec() / 1000, format.SamplesPerSec() % 1000);
    const std::uint16_t channels = format.Channels();
    const std::string layout = channels == 1 ? "Mono"
        : channels == 2                      ? "Stereo"
                                             : std::to_string(channels) + " channels";
    text = std::string(rate) + ", " + std::to_string(format.BitsPerSample()) + " Bit, " + layout;
    return MMSYSERR_NOERROR;
}

TMMResult TPcmConversionDriver::formatsuggest(const TdeWaveFormat& source, TdeWaveFormat& dest, std::uint32_t flags)
{
    // With this flag the caller has fixed the tag in dest, so it must be read before dest is
    // overwritten below.
    if ((flags & ACM_FORMATSUGGESTF_WFORMATTAG) != 0 && dest.FormatTag() != WAVE_FORMAT_PCM)
        return ACMERR_NOTPOSSIBLE;
    if (!ispcmformathandled(source))
        return ACMERR_NOTPOSSIBLE;
    // The suggestion is the source format itself, which passes the same check as a destination.
    dest.Assign(source);
    return MMSYSERR_NOERROR;
}

TMMResult TPcmConversionDriver::streamopen(std::unique_ptr<IdeConversionStream>& stream, const TdeWaveFormat& in,
                                           const TdeWaveFormat& out, std::uint32_t flags)
{
    if (!ispcmformathandled(in) || !ispcmformathandled(out))
        return ACMERR_NOTPOSSIBLE;
    // A query stops here and leaves stream untouched. It has only checked the formats, so a real
    // open can still fail when the context is made.
    if ((flags & ACM_STREAMOPENF_QUERY) != 0)
        return MMSYSERR_NOERROR;
    try {
        // The constructor throws bad_alloc for every failed step of the resampler's setup, so
        // MMSYSERR_NOMEM can also mean that libswresample refused the conversion.
        stream = std::make_unique<TSwrStream>(in, out);
    } catch (const std::bad_alloc&) {
        return MMSYSERR_NOMEM;
    }
    return MMSYSERR_NOERROR;
}

std::vector<TDriverId> TPcmConversionDriver::enumdrivers()
{
    return {driverid};
}

TMMResult TPcmConversionDriver::driverdetails(TDriverId id, TdeDriverDetails& details)
{
    if (id != driverid)
        return MMSYSERR_INVALHANDLE;
    details.support = 0x2;  // converts within one format tag
    details.shortname = "PCM Converter";
    details.longname = "PCM sample rate, width and channel converter (libswresample)";
    details.copyright = "libswresample: the FFmpeg developers";
    details.licensing = "GNU Lesser General Public License 2.1 or later";
    details.features = "Converts PCM between rates of 1000 to 384000 Hz, 8, 16 and 32 bits, 1 to 8 channels.";
    return MMSYSERR_NOERROR;
}

TMMResult TPcmConversionDriver::driverpriority(TDriverId id, std::int32_t& priority)
{
    if (id != driverid)
        return MMSYSERR_INVALHANDLE;
    priority = 1;
    return MMSYSERR_NOERROR;
}

TMMResult TPcmConversionDriver::driveropen(TDriverId id)
{
    return id == driverid ? MMSYSERR_NOERROR : MMSYSERR_INVALHANDLE;
}

TMMResult TPcmConversionDriver::maxformatsize(TDriverId id, std::uint32_t& size)
{
    if (id != driverid)
        return MMSYSERR_INVALHANDLE;
    size = static_cast<std::uint32_t>(waveformatheadersize);
    return MMSYSERR_NOERROR;
}

TMMResult TPcmConversionDriver::enumformats(TDriverId id,
                                            const std::function<bool(const std::string&, const TdeWaveFormat&)>& each)
{
    if (id != driverid)
        return MMSYSERR_INVALHANDLE;
    // Lists 7 rates by 2 widths by 2 channel counts, 28 formats in all. This is a selection: 32
    // bits, 96000 Hz or 6 channels are converted too but not listed.
    for (const std::uint32_t rate : {8000u, 11025u, 16000u, 22050u, 32000u, 44100u, 48000u})
        for (const std::uint16_t bits : {std::uint16_t{8}, std::uint16_t{16}})
            for (const std::uint16_t channels : {std::uint16_t{1}, std::uint16_t{2}}) {
                const TdeWaveFormat format = pcmformat(rate, bits, channels);
                std::string text;
                formatdetails(format, text);
                // A false answer from the callback ends the listing early, which still counts as
                // success.
                if (!each(text, format))
                    return MMSYSERR_NOERROR;
            }
    return MMSYSERR_NOERROR;
}

TMMResult TPcmConversionDriver::driverclose(TDriverId id)
{
    return id == driverid ? MMSYSERR_NOERROR : MMSYSERR_INVALHANDLE;
}

void installpcmconversion()
{
    // Static because only its address is handed over, so the object must outlive this call;
    // calling again passes the same driver.
    static TPcmConversionDriver driver;
    installconversiondriver(&driver);
}
