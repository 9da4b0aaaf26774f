#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "audiokit/deconversiondriver.h"
#include "audiokit/dewaveformat.h"

// One conversion stream from one format to another. Takes any byte count, converts as many whole
// blocks as it can and keeps the rest for the next call.
class TMiniConvertor {
public:
    TMiniConvertor(const TdeWaveFormat& formatin, const TdeWaveFormat& formatout);
    ~TMiniConvertor();
    TMiniConvertor(const TMiniConvertor&) = delete;
    TMiniConvertor& operator=(const TMiniConvertor&) = delete;

    void Open(bool realtime);
    void Close();
    // Drops waiting bytes, the prepared header and both buffers.
    void Reset();
    // Bytes now in DestBuffer (0 when not even one block could be converted yet).
    std::int32_t ConvertAudio(const void* audiodata, std::int32_t audiodatasize, std::uint32_t convertparams,
                              bool set8087fpuflag);

    bool IsOpen() const { return FIsOpen; }
    const std::uint8_t* SourceBuffer() const { return FSourceBuffer.data(); }
    std::int32_t SourceBufferSize() const { return static_cast<std::int32_t>(FSourceBuffer.size()); }
    std::int32_t SourceBufferUsed() const { return FSourceBufferUsed; }
    const std::uint8_t* DestBuffer() const { return FDestBuffer.empty() ? nullptr : FDestBuffer.data(); }
    std::int32_t DestBufferSize() const { return static_cast<std::int32_t>(FDestBuffer.size()); }
    bool HeaderPrepared() const { return (FStreamHeader.fdwStatus & ACMSTREAMHEADER_STATUSF_PREPARED) != 0; }

private:
    bool preparebuffers();
    // Destination bytes for sourcebytes, 0 when the stream cannot tell or less than one block waits.
    std::uint32_t destsize(std::uint32_t sourcebytes);

    TdeWaveFormat FFormatIn, FFormatOut;
    std::unique_ptr<IdeConversionStream> FStreamInstance;
    bool FIsOpen = false;
    TAcmStreamHeader FStreamHeader;
    std::vector<std::uint8_t> FSourceBuffer;  // its size is the capacity
    std::int32_t FSourceBufferUsed = 0;
    std::vector<std::uint8_t> FDestBuffer;
};
