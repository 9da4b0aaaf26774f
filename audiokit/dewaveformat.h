#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>

#include "audiokit/depersistent.h"

// A format as the multimedia layers pass it: the 18-byte WAVEFORMATEX header and its extra bytes.
inline constexpr std::size_t waveformatbuffersize = 512;
inline constexpr std::size_t waveformatheadersize = 18;
inline constexpr std::size_t waveformatmaxextra = waveformatbuffersize - waveformatheadersize;
using TWaveFormatBuffer = std::array<std::uint8_t, waveformatbuffersize>;

inline constexpr std::uint16_t WAVE_FORMAT_PCM = 1;

enum class TFormatType { ftInputOutput, ftInput, ftOutput };

// The enumeration flags the format chooser receives for each format type.
inline constexpr std::uint32_t ACM_FORMATENUMF_INPUT = 0x800000;
inline constexpr std::uint32_t ACM_FORMATENUMF_OUTPUT = 0x1000000;
std::uint32_t formatenumflags(TFormatType type);

// The name of the stored property that holds the raw buffer of a component's format.
inline constexpr const char* formatbufferproperty = "FormatBuffer";

class TdeWaveFormat : public TdePersistent {
public:
    TdeWaveFormat();

    std::uint16_t FormatTag() const { return read16(0); }
    void SetFormatTag(std::uint16_t value) { write16(0, value); }
    std::uint16_t Channels() const { return read16(2); }
    void SetChannels(std::uint16_t value) { write16(2, value); }
    std::uint32_t SamplesPerSec() const { return read32(4); }
    void SetSamplesPerSec(std::uint32_t value) { write32(4, value); }
    std::uint32_t AvgBytesPerSec() const { return read32(8); }
    void SetAvgBytesPerSec(std::uint32_t value) { write32(8, value); }
    std::uint16_t BlockAlign() const { return read16(12); }
    void SetBlockAlign(std::uint16_t value) { write16(12, value); }
    std::uint16_t BitsPerSample() const { return read16(14); }
    void SetBitsPerSample(std::uint16_t value) { write16(14, value); }
    // cbSize as stored, but never more than the room after the header.
    std::uint16_t ExtendedBufferSize() const;
    // Raises "The wave format buffer is too small." above 494 and keeps the old value.
    void SetExtendedBufferSize(std::uint16_t value);
    const std::uint8_t* ExtendedBuffer() const { return FBuffer.data() + waveformatheadersize; }
    std::uint8_t* ExtendedBuffer() { return FBuffer.data() + waveformatheadersize; }

    virtual void Reset();
    virtual bool IsFormatEqual(const TdeWaveFormat& subject) const;
    void AssignTo(TdePersistent& dest) const override;
    // Copies 18 + cbSize bytes of a WAVEFORMATEX; above 512 bytes nothing is copied and it raises.
    void AssignPWaveFormatEx(const std::uint8_t* format);

    const std::uint8_t* GetWaveFormatEx() const { return FBuffer.data(); }
    std::uint8_t* GetWaveFormatEx() { return FBuffer.data(); }
    const TWaveFormatBuffer& Buffer() const { return FBuffer; }
    // 18 + cbSize: the bytes a WAVEFORMATEX of this format occupies.
    std::size_t ActualSize() const { return waveformatheadersize + ExtendedBufferSize(); }

    void WriteFormatBuffer(std::ostream& s) const;
    // Reads up to 512 bytes; a shorter stream leaves the rest of the buffer as it was.
    void ReadFormatBuffer(std::istream& s);
    void SaveToFile(const std::string& filename) const;
    void LoadFromFile(const std::string& filename);

    // The conversion layer's tag name and format text, "" when it cannot describe the format.
    std::string Description() const;
    // Becomes the PCM format the conversion layer suggests for source.
    void FormatToPCM(const TdeWaveFormat& source);
    // Modal chooser starting on this format; true when the user accepted a new one.
    bool Choose(const std::string& windowcaption);
    TFormatType FormatType() const { return FFormatType; }

private:
    std::uint16_t read16(std::size_t at) const;
    std::uint32_t read32(std::size_t at) const;
    void write16(std::size_t at, std::uint16_t value);
    void write32(std::size_t at, std::uint32_t value);

    TWaveFormatBuffer FBuffer{};
    TFormatType FFormatType = TFormatType::ftInputOutput;
};

// PCM with the given rate, width and channel count, its block align and byte rate filled in.
TdeWaveFormat pcmformat(std::uint32_t samplespersec, std::uint16_t bitspersample, std::uint16_t channels);

// Could the conversion layer open a stream from formatin to formatout? No stream is left open.
bool CanConvert(const TdeWaveFormat& formatin, const TdeWaveFormat& formatout, bool realtime);
