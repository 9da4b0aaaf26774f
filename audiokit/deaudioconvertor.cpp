/*
 * Plans a route between two wave formats, keeps one stream for each hop and runs buffers through
 * them in order. Activate plans and opens the chain; until then the conversion methods throw.
 * Buffers from an observed source come in through AudioAvailable, which plans again when their
 * format changes. A result stays in the last stream's own buffer: FBufferOut merely points there,
 * and is cleared before the next run and on DeActivate.
 */
#include "audiokit/deaudioconvertor.h"

#include <cassert>
#include <istream>
#include <ostream>

#include "audiokit/dedrivers.h"

TdeAudioConvertor::TdeAudioConvertor()
    : FAudioObserverImplementor(std::make_unique<TdeAudioObserver>(this)),
      FAudioSubjectImplementor(std::make_unique<TdeAudioSubject>(this, &FFormatOut))
{
    FAudioObserverImplementor->OnAudioAvailable = [this](IdeAudioSubject& subject, const void* data,
                                                         std::int32_t size) { AudioAvailable(subject, data, size); };
    FAudioSubjectImplementor->OnObserverError = [this](IdeAudioSubject& sender, IdeAudioObserver* observer,
                                                       const std::exception& e,
                                                       bool& raise) { DoObserverError(sender, observer, e, raise); };
}

TdeAudioConvertor::~TdeAudioConvertor()
{
    Destroying();
    if (FActive)
        DeActivate();
    // A failed Activate leaves its plan behind with FActive false, so the chain is cleared here in
    // either case.
    freechain();
}

void TdeAudioConvertor::SetActive(bool value)
{
    if (value == FActive)
        return;
    if (value)
        Activate();
    else
        DeActivate();
}

void TdeAudioConvertor::requireactive() const
{
    if (!FActive)
        throw EACMConversionError("Cannot perform this action while not active.");
}

void TdeAudioConvertor::SetRequestRealTime(bool value)
{
    if (FActive)
        throw EACMConversionError("Cannot perform this action while active.");
    FRequestRealTime = value;
}

void TdeAudioConvertor::freechain()
{
    FConvertors.clear();
    FConversionSteps.clear();
}

void TdeAudioConvertor::addstep(const TdeWaveFormat& format)
{
    FConversionSteps.push_back(std::make_unique<TdeWaveFormat>());
    FConversionSteps.back()->Assign(format);
}

// Leaves FConversionSteps as the input, up to two PCM formats in between and the output, with one
// convertor for each neighbouring pair. A direct conversion gives two formats and one convertor,
// the longest route four formats and three. The steps are copies, so changing FormatIn or
// FormatOut later does not touch a planned chain.
void TdeAudioConvertor::planchain()
{
    freechain();
    TdeWaveFormat in, out;
    in.Assign(FFormatIn);
    out.Assign(FFormatOut);
    addstep(in);
    if (!CanConvert(in, out, FRequestRealTime)) {
        // Through the PCM form of the input, and if need be the PCM form the output is reached from.
        TdeWaveFormat a;
        a.Assign(in);
        a.SetFormatTag(WAVE_FORMAT_PCM);
        // Only the format tag is prescribed; the driver suggests the rest to suit the input.
        CheckMMResult<EACMConversionError>(conversiondriver().formatsuggest(in, a, ACM_FORMATSUGGESTF_WFORMATTAG), "");
        if (!CanConvert(in, a, FRequestRealTime))
            throw EACMConversionError("Conversion not possible.");
        // An intermediate equal to either end would add a stream that changes nothing, as when a
        // PCM input comes back from the suggestion unchanged.
        if (!a.IsFormatEqual(in) && !a.IsFormatEqual(out))
            addstep(a);
        if (!CanConvert(a, out, FRequestRealTime)) {
            TdeWaveFormat b;
            b.Assign(a);
            b.SetFormatTag(WAVE_FORMAT_PCM);
            CheckMMResult<EACMConversionError>(conversiondriver().formatsuggest(out, b, ACM_FORMATSUGGESTF_WFORMATTAG),
                                               "");
            if (!CanConvert(a, b, FRequestRealTime) || !CanConvert(b, out, FRequestRealTime))
                throw EACMConversionError("Conversion not possible.");
            if (!b.IsFormatEqual(a) && !b.IsFormatEqual(out))
                addstep(b);
        }
    }
    addstep(out);
    for (std::size_t i = 0; i + 1 < FConversionSteps.size(); ++i)
        FConvertors.push_back(std::make_unique<TMiniConvertor>(*FConversionSteps[i], *FConversionSteps[i + 1]));
}

void TdeAudioConvertor::Activate()
{
    if (FActive)
        throw EACMConversionError("Cannot perform this action while active.");
    planchain();
    try {
        for (auto& convertor : FConvertors)
            convertor->Open(FRequestRealTime);
    } catch (...) {
        // If the second of three streams fails to open, the first is closed again here and FActive
        // stays false; the next planchain discards the plan.
        for (auto& convertor : FConvertors)
            if (convertor->IsOpen())
                convertor->Close();
        throw;
    }
    FActive = true;
}

void TdeAudioConvertor::DeActivate()
{
    requireactive();
    FActive = false;
    // The result pointer refers to a buffer of the last convertor, so it has to go before the
    // convertors do.
    FBufferOut = nullptr;
    FBufferOutSize = 0;
    for (auto& convertor : FConvertors)
        convertor->Close();
    freechain();
}

void TdeAudioConvertor::runchain(const void* audiodata, std::int32_t audiodatasize, std::uint32_t flags)
{
    const void* data = audiodata;
    std::int32_t size = audiodatasize;
    for (auto& convertor : FConvertors) {
        size = convertor->ConvertAudio(data, size, flags, Set8087FPUFlag);
        if (size == 0) {
            data = nullptr;
            break;
        }
        data = convertor->DestBuffer();
    }
    FBufferOut = static_cast<const std::uint8_t*>(data);
    FBufferOutSize = size;
}

void TdeAudioConvertor::deliver()
{
    if (OutputStream != nullptr)
        OutputStream->write(reinterpret_cast<const char*>(FBufferOut), static_cast<std::streamsize>(FBufferOutSize));
    if (FBufferOut == nullptr)
        return;
    FAudioSubjectImplementor->NotifyObservers(*FAudioSubjectImplementor, FBufferOut, FBufferOutSize);
    // The handler gets FAborting by reference; setting it ends ConvertAudioStream before its next
    // chunk.
    if (OnAudioConverted)
        OnAudioConverted(this, FBufferOut, FBufferOutSize, FAborting);
}

void TdeAudioConvertor::ConvertAudio(const void* audiodata, std::int32_t audiodatasize)
{
    requireactive();
    FBufferOut = nullptr;
    FBufferOutSize = 0;
    // Only the chain run is guarded. Exceptions from deliver, such as one an observer raised,
    // still reach the caller.
    try {
        runchain(audiodata, audiodatasize, ACM_STREAMCONVERTF_BLOCKALIGN);
    } catch (const std::exception&) {
        FBufferOut = nullptr;
        FBufferOutSize = 0;
        return;
    }
    deliver();
}

void TdeAudioConvertor::ConvertAudioStream(std::istream& s)
{
    requireactive();
    ResetAudio();
    FAborting = false;
    FBufferOut = nullptr;
    FBufferOutSize = 0;
    // Its destructor fires OnAudioStreamConverted on each way out: end of data, abort or
    // exception. Destructors are noexcept by default, so the handler must not throw.
    struct TStreamFinished {
        TdeAudioConvertor& convertor;
        ~TStreamFinished()
        {
            if (convertor.OnAudioStreamConverted)
                convertor.OnAudioStreamConverted(&convertor);
        }
    } finished{*this};

    std::int64_t position = s.tellg();
    s.seekg(0, std::ios::end);
    const auto size = static_cast<std::int32_t>(s.tellg());
    s.seekg(position);
    // A chunk is two seconds of input, and a rest of up to two chunks is read in one go, so no
    // short tail is left over. At 1000 bytes a second a chunk is 2000 and the buffer 4000: a
    // stream of 5000 gives a read of 2000, then one of 3000.
    const std::int64_t chunk = 2 * static_cast<std::int64_t>(FFormatIn.AvgBytesPerSec());
    std::vector<char> readbuffer(static_cast<std::size_t>(2 * chunk));
    std::uint32_t flags = ACM_STREAMCONVERTF_START;
    while (!FAborting && position < size) {
        const std::int64_t remaining = size - position;
        s.read(readbuffer.data(), static_cast<std::streamsize>(remaining > 2 * chunk ? chunk : remaining));
        const std::int64_t count = s.gcount();
        if (count == 0)
            break;
        position += count;
        // START goes with the first chunk alone, as flags is zeroed after each pass. In the
        // example above, the 2000 bytes get BLOCKALIGN and the last 3000 get END, which asks the
        // codec for what it still holds.
        flags |= count == chunk ? ACM_STREAMCONVERTF_BLOCKALIGN : ACM_STREAMCONVERTF_END;
        runchain(readbuffer.data(), static_cast<std::int32_t>(count), flags);
        deliver();
        flags = 0;
    }
}

void TdeAudioConvertor::ResetAudio()
{
    requireactive();
    for (auto& convertor : FConvertors)
        convertor->Reset();
}

void TdeAudioConvertor::DescribeConversionSteps(std::vector<std::string>* result) const
{
    requireactive();
    assert(result != nullptr);
    for (const auto& step : FConversionSteps)
        result->push_back(step->Description());
}

void TdeAudioConvertor::AudioAvailable(IdeAudioSubject& subject, const void* audiodata, std::int32_t audiodatasize)
{
    // Activate plans from FFormatIn and throws while active, so a new format needs DeActivate, the
    // assignment and Activate in this order. Errors of this switch leave the method, unlike those
    // of the conversion itself.
    if (!FActive || !subject.GetFormat().IsFormatEqual(FFormatIn)) {
        if (FActive)
            DeActivate();
        FFormatIn.Assign(subject.GetFormat());
        Activate();
    }
    ConvertAudio(audiodata, audiodatasize);
}

void TdeAudioConvertor::DoObserverError(IdeAudioSubject& sender, IdeAudioObserver* observer, const std::exception& e,
                                        bool& raiseexception)
{
    if (OnObserverError)
        OnObserverError(sender, observer, e, raiseexception);
}
