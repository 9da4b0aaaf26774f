/*
 * Stands in for the audio conversion layer by passing itself to installconversiondriver while it
 * lives. Formats go through the replaceable converts and suggests functions; streamopen then hands
 * out a TStream that refers back to the driver for its open count, its flag log and its forced
 * failure. The driver must therefore outlive the streams it opened. The driver calls answer from
 * the id they are given.
 */
#pragma once
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "audiokit/dedrivers.h"

// A conversion layer whose answers a test sets: which pairs convert, what it suggests, and
// streams that turn each whole input block into one output block.
class TFakeConversionDriver : public IdeConversionDriver {
public:
    TFakeConversionDriver() { installconversiondriver(this); }
    ~TFakeConversionDriver() override { installconversiondriver(nullptr); }

    // Asked by streamopen for real opens and for queries alike; the default accepts every pair.
    std::function<bool(const TdeWaveFormat&, const TdeWaveFormat&)> converts =
        [](const TdeWaveFormat&, const TdeWaveFormat&) { return true; };
    // The default fills in only the sample rate, so the other fields of dest stay as the caller
    // set them.
    std::function<TMMResult(const TdeWaveFormat&, TdeWaveFormat&)> suggests = [](const TdeWaveFormat& source,
                                                                                 TdeWaveFormat& dest) {
        dest.SetSamplesPerSec(source.SamplesPerSec());
        return MMSYSERR_NOERROR;
    };
    std::vector<std::uint32_t> convertflags;  // flags of every convert call, in order
    // While this is not MMSYSERR_NOERROR, convert returns it and leaves the header's data and used
    // lengths untouched.
    TMMResult failconvert = MMSYSERR_NOERROR;
    int openstreams = 0;

    class TStream : public IdeConversionStream {
    public:
        TStream(TFakeConversionDriver& driver, std::uint32_t inblock, std::uint32_t outblock)
            : FDriver(driver), FIn(inblock), FOut(outblock)
        {
            ++FDriver.openstreams;
        }
        ~TStream() override { --FDriver.openstreams; }
        TMMResult size(std::uint32_t sourcebytes, std::uint32_t& destbytes) override
        {
            // Dividing first drops a partial block: with blocks of 4 bytes in and 2 out, 10 source
            // bytes give 10 / 4 * 2 = 4.
            destbytes = sourcebytes / FIn * FOut;
            return MMSYSERR_NOERROR;
        }
        TMMResult prepareheader(TAcmStreamHeader& header) override
        {
            header.fdwStatus |= ACMSTREAMHEADER_STATUSF_PREPARED;
            return MMSYSERR_NOERROR;
        }
        TMMResult unprepareheader(TAcmStreamHeader& header) override
        {
            header.fdwStatus &= ~ACMSTREAMHEADER_STATUSF_PREPARED;
            return MMSYSERR_NOERROR;
        }
        TMMResult convert(TAcmStreamHeader& header, std::uint32_t flags) override
        {
            // Recorded before the checks below, so calls that fail are in the list too.
            FDriver.convertflags.push_back(flags);
            if (FDriver.failconvert != MMSYSERR_NOERROR)
                return FDriver.failconvert;
            if ((header.fdwStatus & ACMSTREAMHEADER_STATUSF_PREPARED) == 0)
                return ACMERR_UNPREPARED;
            // The shorter side decides. With blocks of 4 in and 2 out, 10 source bytes hold 2
            // blocks, but a 2 byte destination takes 1, so the used lengths become 4 and 2. Each
            // output block is filled with the first byte of its input block, which lets a test see
            // which block it came from.
            const std::uint32_t blocks = std::min(header.cbSrcLength / FIn, header.cbDstLength / FOut);
            for (std::uint32_t b = 0; b < blocks; ++b)
                std::fill_n(header.pbDst + b * FOut, FOut, header.pbSrc[b * FIn]);
            header.cbSrcLengthUsed = blocks * FIn;
            header.cbDstLengthUsed = blocks * FOut;
            return MMSYSERR_NOERROR;
        }
        TMMResult reset() override { return MMSYSERR_NOERROR; }

    private:
        TFakeConversionDriver& FDriver;
        std::uint32_t FIn, FOut;
    };

    TMMResult formattagdetails(std::uint16_t tag, std::string& name) override
    {
        if (tag != WAVE_FORMAT_PCM)
            return ACMERR_NOTPOSSIBLE;
        name = "PCM";
        return MMSYSERR_NOERROR;
    }
    TMMResult formatdetails(const TdeWaveFormat& format, std::string& text) override
    {
        // Format tag 99 is the one without a description, for the failure path.
        if (format.FormatTag() == 99)
            return ACMERR_NOTPOSSIBLE;
        text = std::to_string(format.SamplesPerSec()) + " Hz, " + std::to_string(format.BitsPerSample()) + " Bit";
        return MMSYSERR_NOERROR;
    }
    TMMResult formatsuggest(const TdeWaveFormat& source, TdeWaveFormat& dest, std::uint32_t) override
    {
        return suggests(source, dest);
    }
    TMMResult streamopen(std::unique_ptr<IdeConversionStream>& stream, const TdeWaveFormat& in,
                         const TdeWaveFormat& out, std::uint32_t flags) override
    {
        if (!converts(in, out))
            return ACMERR_NOTPOSSIBLE;
        // A query only learns whether the pair converts, and stream is left as it was. A block
        // size of 0 is raised to 1 because TStream divides by both sizes.
        if ((flags & ACM_STREAMOPENF_QUERY) == 0)
            stream = std::make_unique<TStream>(*this, std::max<std::uint32_t>(in.BlockAlign(), 1),
                                               std::max<std::uint32_t>(out.BlockAlign(), 1));
        return MMSYSERR_NOERROR;
    }
    std::vector<TDriverId> enumdrivers() override { return drivers; }
    TMMResult driverdetails(TDriverId id, TdeDriverDetails& details) override
    {
        // Id 13 is the driver whose details fail; listing it in drivers brings that case into an
        // enumeration.
        if (id == 13)
            return MMSYSERR_INVALHANDLE;
        details.support = 0x2 | 0x40000000;
        details.shortname = "Fake " + std::to_string(id);
        details.longname = "Fake driver " + std::to_string(id);
        return MMSYSERR_NOERROR;
    }
    TMMResult driverpriority(TDriverId id, std::int32_t& priority) override
    {
        // The priority equals the id, so a test picks the priorities through its choice of ids.
        priority = static_cast<std::int32_t>(id);
        return MMSYSERR_NOERROR;
    }
    TMMResult driveropen(TDriverId) override
    {
        ++opendrivers;
        return MMSYSERR_NOERROR;
    }
    TMMResult maxformatsize(TDriverId, std::uint32_t& size) override
    {
        size = 10;  // below the header size on purpose: the registry rounds up to 18
        return MMSYSERR_NOERROR;
    }
    TMMResult enumformats(TDriverId, const std::function<bool(const std::string&, const TdeWaveFormat&)>& each) override
    {
        // Offers two 8 bit mono formats and stops early once the callback returns false, which
        // still counts as success.
        for (const std::uint32_t rate : {8000u, 11025u})
            if (!each(std::to_string(rate) + " Hz", pcmformat(rate, 8, 1)))
                break;
        return MMSYSERR_NOERROR;
    }
    TMMResult driverclose(TDriverId) override
    {
        --opendrivers;
        return MMSYSERR_NOERROR;
    }

    std::vector<TDriverId> drivers;
    // Opens minus closes over all ids; a close without an open takes it below 0.
    int opendrivers = 0;
};
