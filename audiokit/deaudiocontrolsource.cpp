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

void TdeAudioControlSource::AudioAvailable(IdeAudioSubject& subject, const void* audiodata, std::int32_t audiodatasize)
{
    const TdeWaveFormat& format = subject.GetFormat();
    if (FConvertor->Active() && FConvertor->FormatIn().IsFormatEqual(format)) {
        // Same formats as the last buffer: the planned chain serves again. Reset, each buffer is
        // converted on its own, exactly as by a chain planned afresh, without the planning's cost.
        FConvertor->ResetAudio();
    } else {
        if (FConvertor->Active())
            FConvertor->DeActivate();
        FConvertor->SetFormatIn(format);
        TdeWaveFormat& out = FConvertor->FormatOut();
        out.Reset();
        out.SetBitsPerSample(16);
        out.SetChannels(2);
        out.SetSamplesPerSec(48000);
        out.SetAvgBytesPerSec(192000);
        out.SetBlockAlign(4);
        FConvertor->Activate();
    }
    FConvertor->ConvertAudio(audiodata, audiodatasize);
    FSplitter.Split(FConvertor->BufferOut(), FConvertor->BufferOutSize());
    DoDataChanged();
}

void TdeAudioControlSource::DoDataChanged()
{
    FAudioSubjectImplementor->NotifyObservers(*FAudioSubjectImplementor, FConvertor->BufferOut(),
                                              FConvertor->BufferOutSize());
    if (OnDataChanged)
        OnDataChanged(this);
}

void TdeAudioControlSource::DoObserverError(IdeAudioSubject& sender, IdeAudioObserver* observer,
                                            const std::exception& e, bool& raiseexception)
{
    if (OnObserverError)
        OnObserverError(sender, observer, e, raiseexception);
}
