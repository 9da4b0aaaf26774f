#include "audiokit/deaudiocontrolsource.h"

TdeAudioControlSource::TdeAudioControlSource()
    : FConvertor(std::make_unique<TdeAudioConvertor>()),
      FAudioObserverImplementor(std::make_unique<TdeAudioObserver>(this)),
      FAudioSubjectImplementor(std::make_unique<TdeAudioSubject>(this, &FConvertor->FormatOut()))
{
    FAudioObserverImplementor->OnAudioAvailable = [this](IdeAudioSubject& subject, const void* data,
                                                         std::int32_t size) { AudioAvailable(subject, data, size); };
    FAudioSubjectImplementor->OnObserverError = [this](IdeAudioSubject& sender, IdeAudioObserver* observer,
                                                       const std::exception& e,
                                                       bool& raise) { DoObserverError(sender, observer, e, raise); };
    TdeWaveFormat& out = FConvertor->FormatOut();
    out.SetBitsPerSample(16);
    out.SetChannels(2);
    out.SetSamplesPerSec(11025);
    out.SetAvgBytesPerSec(44100);
    FConvertor->SetRequestRealTime(false);
}

TdeAudioControlSource::~TdeAudioControlSource()
{
    Destroying();
}

namespace {
// The format every buffer is turned into: 16-bit stereo at 48000 Hz.
void setcontrolformat(TdeWaveFormat& format)
{
    format.Reset();
    format.SetBitsPerSample(16);
    format.SetChannels(2);
    format.SetSamplesPerSec(48000);
    format.SetAvgBytesPerSec(192000);
    format.SetBlockAlign(4);
}
}  // namespace

void TdeAudioControlSource::AudioAvailable(IdeAudioSubject& subject, const void* audiodata, std::int32_t audiodatasize)
{
    const TdeWaveFormat& format = subject.GetFormat();
    TdeWaveFormat& out = FConvertor->FormatOut();
    if (!FConvertor->FormatIn().IsFormatEqual(format) || (!FConvertor->Active() && !FPassThrough)) {
        if (FConvertor->Active())
            FConvertor->DeActivate();
        FConvertor->SetFormatIn(format);
        setcontrolformat(out);
        // A source that delivers the control format already needs no conversion at all.
        FPassThrough = format.IsFormatEqual(out);
        if (!FPassThrough)
            FConvertor->Activate();
    }
    if (FPassThrough) {
        // Whole frames only, as a conversion would give them.
        FBufferOut = static_cast<const std::uint8_t*>(audiodata);
        FBufferOutSize = audiodatasize < 0 ? 0 : audiodatasize / 4 * 4;
    } else {
        // Same formats as the last buffer: the planned chain serves again. Reset, each buffer is
        // converted on its own, exactly as by a chain planned afresh, without the planning's cost.
        FConvertor->ResetAudio();
        FConvertor->ConvertAudio(audiodata, audiodatasize);
        FBufferOut = FConvertor->BufferOut();
        FBufferOutSize = FConvertor->BufferOutSize();
    }
    FSplitter.Split(FBufferOut, FBufferOutSize);
    DoDataChanged();
}

void TdeAudioControlSource::DoDataChanged()
{
    FAudioSubjectImplementor->NotifyObservers(*FAudioSubjectImplementor, FBufferOut, FBufferOutSize);
    if (OnDataChanged)
        OnDataChanged(this);
}

void TdeAudioControlSource::DoObserverError(IdeAudioSubject& sender, IdeAudioObserver* observer,
                                            const std::exception& e, bool& raiseexception)
{
    if (OnObserverError)
        OnObserverError(sender, observer, e, raiseexception);
}
