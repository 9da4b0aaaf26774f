/*
 * Keeps a wave format as one raw 512-byte buffer and reads or writes its header fields at fixed
 * byte offsets, so the same bytes can go to files, streams and the conversion layer. Copying,
 * loading and choosing replace buffer bytes directly, while the setters change single fields and
 * leave related ones alone. Description, FormatToPCM and CanConvert put their questions to the
 * driver from conversiondriver(), and Choose hands a copy of the buffer to the installed chooser.
 */
#include "audiokit/dewaveformat.h"

#include <cassert>
#include <cstring>
#include <fstream>

#include "audiokit/dedrivers.h"

std::uint32_t formatenumflags(TFormatType type)
{
    switch (type) {
    case TFormatType::ftInput: return ACM_FORMATENUMF_INPUT;
    case TFormatType::ftOutput: return ACM_FORMATENUMF_OUTPUT;
    // Input and output together need no restriction, so the flags stay 0.
    case TFormatType::ftInputOutput: break;
    }
    return 0;
}

TdeWaveFormat::TdeWaveFormat()
{
    Reset();
}

std::uint16_t TdeWaveFormat::read16(std::size_t at) const
{
    // Fields are stored low byte first and put together byte by byte, so neither the host's byte
    // order nor alignment matters: 0x44 followed by 0xAC reads as 0xAC44, or 44100.
    return static_cast<std::uint16_t>(FBuffer[at] | (FBuffer[at + 1] << 8));
}
std::uint32_t TdeWaveFormat::read32(std::size_t at) const
{
    return static_cast<std::uint32_t>(read16(at)) | (static_cast<std::uint32_t>(read16(at + 2)) << 16);
}
void TdeWaveFormat::write16(std::size_t at, std::uint16_t value)
{
    FBuffer[at] = static_cast<std::uint8_t>(value & 0xFF);
    FBuffer[at + 1] = static_cast<std::uint8_t>(value >> 8);
}
void TdeWaveFormat::write32(std::size_t at, std::uint32_t value)
{
    write16(at, static_cast<std::uint16_t>(value & 0xFFFF));
    write16(at + 2, static_cast<std::uint16_t>(value >> 16));
}

std::uint16_t TdeWaveFormat::ExtendedBufferSize() const
{
    // The stored value can exceed the room when raw bytes were loaded or written through
    // GetWaveFormatEx. A stored 600 is reported as 494, which keeps ActualSize within 512.
    const std::uint16_t stored = read16(16);
    return stored > waveformatmaxextra ? static_cast<std::uint16_t>(waveformatmaxextra) : stored;
}

void TdeWaveFormat::SetExtendedBufferSize(std::uint16_t value)
{
    if (value > waveformatmaxextra)
        throw EACMError("The wave format buffer is too small.");
    write16(16, value);
}

void TdeWaveFormat::Reset()
{
    // 8-bit stereo at 11025 Hz: 2 bytes a block, so 22050 bytes a second. Only the 18 header bytes
    // are set; any extra bytes after them stay as they were.
    SetFormatTag(WAVE_FORMAT_PCM);
    SetChannels(2);
    SetSamplesPerSec(11025);
    SetAvgBytesPerSec(22050);
    SetBlockAlign(2);
    SetBitsPerSample(8);
    write16(16, 0);
}

bool TdeWaveFormat::IsFormatEqual(const TdeWaveFormat& subject) const
{
    // Compares all 512 bytes, including those beyond ActualSize, so two formats with equal headers
    // still differ if leftover bytes do.
    return FBuffer == subject.FBuffer;
}

void TdeWaveFormat::AssignTo(TdePersistent& dest) const
{
    if (auto* format = dynamic_cast<TdeWaveFormat*>(&dest))
        format->FBuffer = FBuffer;
}

void TdeWaveFormat::AssignPWaveFormatEx(const std::uint8_t* format)
{
    assert(format != nullptr);
    // The size comes from the cbSize field at offset 16, so the caller must supply 18 readable
    // bytes plus that many more. A cbSize of 494 just fits; 495 raises before anything is copied.
    const std::size_t size = waveformatheadersize + static_cast<std::size_t>(format[16] | (format[17] << 8));
    if (size > waveformatbuffersize)
        throw EACMError("This wave format cannot be assigned because it would cause a buffer overrun");
    std::memcpy(FBuffer.data(), format, size);
}

void TdeWaveFormat::WriteFormatBuffer(std::ostream& s) const
{
    s.write(reinterpret_cast<const char*>(FBuffer.data()), static_cast<std::streamsize>(FBuffer.size()));
}

void TdeWaveFormat::ReadFormatBuffer(std::istream& s)
{
    s.read(reinterpret_cast<char*>(FBuffer.data()), static_cast<std::streamsize>(FBuffer.size()));
}

void TdeWaveFormat::SaveToFile(const std::string& filename) const
{
    std::ofstream file;
    // Set before open, so that a file that cannot be created raises as well as a failed write.
    file.exceptions(std::ios::failbit | std::ios::badbit);
    file.open(filename, std::ios::binary | std::ios::trunc);
    WriteFormatBuffer(file);
}

void TdeWaveFormat::LoadFromFile(const std::string& filename)
{
    std::ifstream file;
    // failbit must raise during open to report a missing file, but a read that hits the end sets
    // it too, so it is dropped again before reading.
    file.exceptions(std::ios::failbit | std::ios::badbit);
    file.open(filename, std::ios::binary);
    file.exceptions(std::ios::badbit);  // a short file is read as far as it goes
    ReadFormatBuffer(file);
}

std::string TdeWaveFormat::Description() const
{
    std::string result;
    std::string tagname;
    // A missing tag name only costs the prefix, whereas missing format text empties the whole
    // result.
    if (conversiondriver().formattagdetails(FormatTag(), tagname) == MMSYSERR_NOERROR)
        result = tagname + ": ";
    std::string text;
    if (conversiondriver().formatdetails(*this, text) != MMSYSERR_NOERROR)
        return {};
    return result + text;
}

void TdeWaveFormat::FormatToPCM(const TdeWaveFormat& source)
{
    // The driver works on a local copy, so this format keeps its old value if a step raises, and
    // source may be this very object. The flag makes the driver keep the PCM tag set here and fill
    // in the other fields.
    TdeWaveFormat suggestion;
    suggestion.Assign(source);
    suggestion.SetFormatTag(WAVE_FORMAT_PCM);
    CheckMMResult<EACMConversionError>(conversiondriver().formatsuggest(source, suggestion,
                                                                        ACM_FORMATSUGGESTF_WFORMATTAG),
                                       "");
    if (!CanConvert(source, suggestion, false))
        throw EACMConversionError("Conversion not possible.");
    Assign(suggestion);
}

bool TdeWaveFormat::Choose(const std::string& windowcaption)
{
    // The chooser edits a copy, so cancelling or failing leaves the current format untouched.
    TWaveFormatBuffer working = FBuffer;
    const TMMResult result = formatchooser().choose(windowcaption, working, formatenumflags(FFormatType));
    if (result == MMSYSERR_NOERROR) {
        assert(waveformatheadersize + (working[16] | (working[17] << 8)) <= waveformatbuffersize);
        FBuffer = working;
        return true;
    }
    if (result == ACMERR_CANCELED)
        return false;
    CheckMMResult<EACMConversionError>(result, "Error selecting format.");
    return false;
}

TdeWaveFormat pcmformat(std::uint32_t samplespersec, std::uint16_t bitspersample, std::uint16_t channels)
{
    TdeWaveFormat format;
    format.SetSamplesPerSec(samplespersec);
    format.SetBitsPerSample(bitspersample);
    format.SetChannels(channels);
    // Block align must be set first because the byte rate reads it back: 16 bits and 2 channels
    // give 4, and at 44100 Hz that makes 176400.
    format.SetBlockAlign(static_cast<std::uint16_t>(bitspersample / 8 * channels));
    format.SetAvgBytesPerSec(samplespersec * format.BlockAlign());
    return format;
}

bool CanConvert(const TdeWaveFormat& formatin, const TdeWaveFormat& formatout, bool realtime)
{
    std::unique_ptr<IdeConversionStream> none;
    // The query flag only asks whether the stream could be opened. Without realtime, conversions
    // too slow to keep up with playback are accepted too.
    const std::uint32_t flags = ACM_STREAMOPENF_QUERY | (realtime ? 0u : ACM_STREAMOPENF_NONREALTIME);
    return conversiondriver().streamopen(none, formatin, formatout, flags) == MMSYSERR_NOERROR;
}
