/*
 * Converts blocks of PCM through one libswresample context that lives as long as the stream. The
 * constructor fixes both formats; a caller then asks for the buffer size, prepares a header and
 * passes it to convert, which refuses an unprepared one. The context keeps filter history between
 * calls, so consecutive blocks join smoothly until restart clears it. Work is counted in whole
 * frames and turned into bytes with the two block sizes.
 */
#include "platform/pcmconvert/swrstream.h"

#include <new>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
}

namespace {
AVSampleFormat sampleformatof(const TdeWaveFormat& format)
{
    switch (format.BitsPerSample()) {
    case 8: return AV_SAMPLE_FMT_U8;
    case 16: return AV_SAMPLE_FMT_S16;
    // Handled formats have 8, 16 or 32 bits, so this case stands for 32.
    default: return AV_SAMPLE_FMT_S32;
    }
}

// Output frames the resampler may still hold back from earlier input (its filter delay).
constexpr std::uint64_t pendingframes = 64;
}  // namespace

void TSwrStream::TSwrFree::operator()(SwrContext* context) const
{
    swr_free(&context);
}

TSwrStream::TSwrStream(const TdeWaveFormat& in, const TdeWaveFormat& out)
    : FInRate(in.SamplesPerSec()), FOutRate(out.SamplesPerSec()), FInBlock(in.BlockAlign()), FOutBlock(out.BlockAlign())
{
    AVChannelLayout inlayout{}, outlayout{};
    av_channel_layout_default(&inlayout, in.Channels());
    av_channel_layout_default(&outlayout, out.Channels());
    SwrContext* context = nullptr;
    const int made = swr_alloc_set_opts2(&context, &outlayout, sampleformatof(out), static_cast<int>(FOutRate),
                                         &inlayout, sampleformatof(in), static_cast<int>(FInRate), 0, nullptr);
    av_channel_layout_uninit(&inlayout);
    av_channel_layout_uninit(&outlayout);
    // Ownership is taken before the test, so that the context is freed when a failed swr_init
    // makes the constructor throw.
    FContext.reset(context);
    if (made < 0 || !FContext || swr_init(FContext.get()) < 0)
        throw std::bad_alloc();
}

TSwrStream::~TSwrStream() = default;

TMMResult TSwrStream::restart()
{
    // Closing drops the buffered samples but keeps the options, so swr_init can set up the same
    // conversion again.
    swr_close(FContext.get());
    return swr_init(FContext.get()) < 0 ? MMSYSERR_NOMEM : MMSYSERR_NOERROR;
}

TMMResult TSwrStream::size(std::uint32_t sourcebytes, std::uint32_t& destbytes)
{
    const std::uint64_t frames = sourcebytes / FInBlock;
    // Less than one whole frame asks for no buffer at all, not even the margin added below.
    if (frames == 0) {
        destbytes = 0;
        return MMSYSERR_NOERROR;
    }
    // Rounds up and adds the margin: 100 frames from 44100 to 48000 Hz give 109 + 64 = 173. The
    // 64-bit product cannot overflow, and a result too large for destbytes is refused below.
    const std::uint64_t outframes = (frames * FOutRate + FInRate - 1) / FInRate + pendingframes;
    const std::uint64_t bytes = outframes * FOutBlock;
    if (bytes > UINT32_MAX)
        return ACMERR_NOTPOSSIBLE;
    destbytes = static_cast<std::uint32_t>(bytes);
    return MMSYSERR_NOERROR;
}

TMMResult TSwrStream::prepareheader(TAcmStreamHeader& header)
{
    if (header.pbSrc == nullptr || header.pbDst == nullptr)
        return MMSYSERR_INVALPARAM;
    if ((header.fdwStatus & ACMSTREAMHEADER_STATUSF_PREPARED) != 0)
        return MMSYSERR_NOERROR;
    header.fdwStatus |= ACMSTREAMHEADER_STATUSF_PREPARED;
    return MMSYSERR_NOERROR;
}

TMMResult TSwrStream::unprepareheader(TAcmStreamHeader& header)
{
    if ((header.fdwStatus & ACMSTREAMHEADER_STATUSF_PREPARED) == 0)
        return ACMERR_UNPREPARED;
    header.fdwStatus &= ~ACMSTREAMHEADER_STATUSF_PREPARED;
    return MMSYSERR_NOERROR;
}

TMMResult TSwrStream::convert(TAcmStreamHeader& header, std::uint32_t flags)
{
    if ((header.fdwStatus & ACMSTREAMHEADER_STATUSF_PREPARED) == 0)
        return ACMERR_UNPREPARED;
    // Clearing comes before the new input, or the start would carry the tail of the sound
    // converted before.
    if ((flags & ACM_STREAMCONVERTF_START) != 0)
        if (const TMMResult restarted = restart(); restarted != MMSYSERR_NOERROR)
            return restarted;
    // A partial frame at the end is left unread: 10 bytes at 4 per frame make 2 frames, and 8
    // bytes are reported as used.
    const int inframes = static_cast<int>(header.cbSrcLength / FInBlock);
    const int outcapacity = static_cast<int>(header.cbDstLength / FOutBlock);
    const std::uint8_t* in[] = {header.pbSrc};
    std::uint8_t* out[] = {header.pbDst};
    int produced = swr_convert(FContext.get(), out, outcapacity, in, inframes);
    if (produced < 0)
        return ACMERR_NOTPOSSIBLE;
    // Null input makes swr_convert hand out the samples it held back. They go directly behind the
    // frames just written, so this needs room left in the destination.
    if ((flags & ACM_STREAMCONVERTF_END) != 0 && produced < outcapacity) {
        out[0] = header.pbDst + static_cast<std::size_t>(produced) * FOutBlock;
        const int drained = swr_convert(FContext.get(), out, outcapacity - produced, nullptr, 0);
        if (drained > 0)
            produced += drained;
    }
    // Whole input frames count as used even when the destination filled up, because swr_convert
    // keeps the surplus in the context for a later call.
    header.cbSrcLengthUsed = static_cast<std::uint32_t>(inframes) * FInBlock;
    header.cbDstLengthUsed = static_cast<std::uint32_t>(produced) * FOutBlock;
    header.fdwStatus |= ACMSTREAMHEADER_STATUSF_DONE;
    return MMSYSERR_NOERROR;
}

TMMResult TSwrStream::reset()
{
    return restart();
}
