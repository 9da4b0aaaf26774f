#pragma once
#include <memory>

#include "audiokit/deconversiondriver.h"

struct SwrContext;

// One conversion stream over a libswresample context.
class TSwrStream final : public IdeConversionStream {
public:
    // Both formats must be handled PCM formats; throws std::bad_alloc when no context can be made.
    TSwrStream(const TdeWaveFormat& in, const TdeWaveFormat& out);
    ~TSwrStream() override;

    TMMResult size(std::uint32_t sourcebytes, std::uint32_t& destbytes) override;
    TMMResult prepareheader(TAcmStreamHeader& header) override;
    TMMResult unprepareheader(TAcmStreamHeader& header) override;
    TMMResult convert(TAcmStreamHeader& header, std::uint32_t flags) override;
    TMMResult reset() override;

private:
    struct TSwrFree {
        void operator()(SwrContext* context) const;
    };
    TMMResult restart();

    std::unique_ptr<SwrContext, TSwrFree> FContext;
    std::uint32_t FInRate, FOutRate, FInBlock, FOutBlock;
};
