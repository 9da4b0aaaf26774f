/*
 * Converts a run of audio pieces from one wave format to another through a single driver stream.
 * After Open, ConvertAudio appends a piece to FSourceBuffer, converts what the stream will take
 * into FDestBuffer and moves the unconverted rest to the front for the next call. The stream
 * header is prepared once over both buffers, so they must keep their place and size until Reset
 * unprepares it.
 */
#include "audiokit/deminiconvertor.h"

#include <cfenv>
#include <cstring>

#include "audiokit/dedrivers.h"

namespace {
// Masks floating-point exceptions for the duration of one driver call, restoring them after.
class TMaskedFloatingPoint {
public:
    explicit TMaskedFloatingPoint(bool active) : FActive(active)
    {
        // Saves the environment, clears the exception flags and makes floating-point exceptions
        // non-stop.
        if (FActive)
            std::feholdexcept(&FSaved);
    }
    ~TMaskedFloatingPoint()
    {
        if (FActive)
            std::fesetenv(&FSaved);
    }
    // A copy would restore the saved environment a second time.
    TMaskedFloatingPoint(const TMaskedFloatingPoint&) = delete;
    TMaskedFloatingPoint& operator=(const TMaskedFloatingPoint&) = delete;

private:
    bool FActive;
    std::fenv_t FSaved{};
};

TAcmStreamHeader clearedheader()
{
    TAcmStreamHeader header;
    header.cbStruct = sizeof(TAcmStreamHeader);
    return header;
}
}  // namespace

TMiniConvertor::TMiniConvertor(const TdeWaveFormat& formatin, const TdeWaveFormat& formatout)
    : FStreamHeader(clearedheader())
{
    FFormatIn.Assign(formatin);
    FFormatOut.Assign(formatout);
}

TMiniConvertor::~TMiniConvertor()
{
    if (FIsOpen)
        Close();
}

void TMiniConvertor::Open(bool realtime)
{
    if (FIsOpen)
        throw EACMError("Cannot perform this action while active.");
    // A failure throws before FIsOpen is set, so the object stays closed and Open can be tried
    // again.
    CheckMMResult<EACMConversionError>(conversiondriver().streamopen(FStreamInstance, FFormatIn, FFormatOut,
                                                                     realtime ? 0u : ACM_STREAMOPENF_NONREALTIME),
                                       "");
    FIsOpen = true;
    Reset();
}

void TMiniConvertor::Close()
{
    // Must come first: unpreparing the header needs the live stream.
    Reset();
    FStreamInstance.reset();
    FIsOpen = false;
}

void TMiniConvertor::Reset()
{
    if (FStreamInstance) {
        // Unprepared while the buffers it points to still exist; they are released below, along
        // with source bytes not yet converted.
        if (HeaderPrepared())
            FStreamInstance->unprepareheader(FStreamHeader);
        FStreamInstance->reset();
    }
    FStreamHeader = clearedheader();
    FSourceBuffer = {};
    FDestBuffer = {};
    FSourceBufferUsed = 0;
}

std::uint32_t TMiniConvertor::destsize(std::uint32_t sourcebytes)
{
    std::uint32_t destbytes = 0;
    // An error counts as no output, so callers treat it like less than one block.
    if (FStreamInstance->size(sourcebytes, destbytes) != MMSYSERR_NOERROR)
        return 0;
    return destbytes;
}

bool TMiniConvertor::preparebuffers()
{
    // Too little for one block yet: preparing waits, and the bytes stay pending.
    if (destsize(static_cast<std::uint32_t>(FSourceBufferUsed)) == 0)
        return false;
    try {
        // Room for later, larger pieces, since the buffer cannot grow once prepared: 1000 pending
        // bytes give 3000, and the destination is sized for converting all 3000.
        FSourceBuffer.resize(3 * static_cast<std::size_t>(FSourceBufferUsed));
        FDestBuffer.assign(destsize(static_cast<std::uint32_t>(FSourceBuffer.size())), 0);
    } catch (const std::bad_alloc&) {
        return true;  // the conversion that follows reports the unprepared header
    }
    FStreamHeader = clearedheader();
    FStreamHeader.pbSrc = FSourceBuffer.data();
    FStreamHeader.cbSrcLength = static_cast<std::uint32_t>(FSourceBuffer.size());
    FStreamHeader.pbDst = FDestBuffer.data();
    FStreamHeader.cbDstLength = static_cast<std::uint32_t>(FDestBuffer.size());
    const TMMResult prepared = FStreamInstance->prepareheader(FStreamHeader);
    if (prepared != MMSYSERR_NOERROR) {
        FDestBuffer = {};
        // Throws, as the code is non-zero; the pending source bytes are kept.
        CheckMMResult<EACMConversionError>(prepared, "");
    }
    return true;
}

std::int32_t TMiniConvertor::ConvertAudio(const void* audiodata, std::int32_t audiodatasize,
                                          std::uint32_t convertparams, bool set8087fpuflag)
{
    if (!FIsOpen)
        throw EACMConversionError("Cannot perform this action while not active.");
    const std::size_t needed = static_cast<std::size_t>(FSourceBufferUsed) + static_cast<std::size_t>(audiodatasize);
    if (needed > FSourceBuffer.size()) {
        // Resizing could move memory the prepared header points to. With 3000 bytes prepared and
        // 40 pending, a piece of up to 2960 fits.
        if (HeaderPrepared())
            throw EACMConversionError("Audio is too large to fit into conversion buffer");
        FSourceBuffer.resize(2 * needed);
    }
    // A size of 0 adds nothing but still lets pending bytes be converted, for instance with an end
    // flag.
    if (audiodatasize > 0)
        std::memcpy(FSourceBuffer.data() + FSourceBufferUsed, audiodata, static_cast<std::size_t>(audiodatasize));
    FSourceBufferUsed += audiodatasize;

    if (!HeaderPrepared() && !preparebuffers())
        return 0;
    // Also needed once prepared, when a short piece does not complete a block; 0 then means
    // nothing was converted yet.
    if (destsize(static_cast<std::uint32_t>(FSourceBufferUsed)) == 0)
        return 0;
    // The header was prepared for the full buffer, but just the filled part is to be converted.
    FStreamHeader.cbSrcLength = static_cast<std::uint32_t>(FSourceBufferUsed);
    FStreamHeader.cbDstLengthUsed = 0;
    {
        // The scope limits the masking to the driver call, and the destructor restores the
        // environment even when the check throws.
        const TMaskedFloatingPoint masked(set8087fpuflag);
        CheckMMResult<EACMConversionError>(FStreamInstance->convert(FStreamHeader, convertparams), "");
    }
    const std::uint32_t used = FStreamHeader.cbSrcLengthUsed;
    // The ranges may overlap, hence memmove: if 960 of 1000 bytes were used, the last 40 move to
    // the front and stay pending.
    std::memmove(FSourceBuffer.data(), FSourceBuffer.data() + used, static_cast<std::size_t>(FSourceBufferUsed) - used);
    FSourceBufferUsed -= static_cast<std::int32_t>(used);
    // This many bytes at the start of FDestBuffer are valid, until the next conversion writes
    // there.
    return static_cast<std::int32_t>(FStreamHeader.cbDstLengthUsed);
}
