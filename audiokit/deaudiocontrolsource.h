#pragma once
#include <cstdint>
#include <memory>

#include "audiokit/deaudioconvertor.h"
#include "audiokit/deaudiosubject.h"
#include "audiokit/dechannelsplitter.h"

// Observes a source, turns each of its buffers into 16-bit stereo at 48000 Hz, splits it into
// channels with their peaks, and announces the converted buffer to its own observers. A source of
// that format already is taken as it is, with no conversion.
class TdeAudioControlSource : public TdeComponent {
public:
    TdeAudioControlSource();
    ~TdeAudioControlSource() override;

    TdeComponent* AudioSource() const { return FAudioObserverImplementor->AudioSource(); }
    void SetAudioSource(TdeComponent* value) { FAudioObserverImplementor->SetAudioSource(value); }
    std::int32_t AudioSamples() const { return FSplitter.AudioSamples(); }
    std::int32_t MaximumSamples() const { return FSplitter.MaximumSamples(); }
    const std::int16_t* AudioDataLeft() const { return FSplitter.AudioDataLeft(); }
    const std::int16_t* AudioDataRight() const { return FSplitter.AudioDataRight(); }
    std::uint16_t AudioPeakLeft() const { return FSplitter.AudioPeakLeft(); }
    std::uint16_t AudioPeakRight() const { return FSplitter.AudioPeakRight(); }
    TdeAudioConvertor& Convertor() { return *FConvertor; }

    IdeAudioSubject* AsAudioSubject() override { return FAudioSubjectImplementor.get(); }
    IdeAudioObserver* AsAudioObserver() override { return FAudioObserverImplementor.get(); }

    TNotifyEvent OnDataChanged;
    TObserverErrorEvent OnObserverError;

protected:
    virtual void AudioAvailable(IdeAudioSubject& subject, const void* audiodata, std::int32_t audiodatasize);
    virtual void DoDataChanged();
    virtual void DoObserverError(IdeAudioSubject& sender, IdeAudioObserver* observer, const std::exception& e,
                                 bool& raiseexception);

private:
    std::unique_ptr<TdeAudioConvertor> FConvertor;
    std::unique_ptr<TdeAudioObserver> FAudioObserverImplementor;
    std::unique_ptr<TdeAudioSubject> FAudioSubjectImplementor;
    TdeChannelSplitter FSplitter;
    // The source's format is the control format: buffers are not converted.
    bool FPassThrough = false;
    // The last buffer announced: the convertor's output, or the source's own buffer.
    const std::uint8_t* FBufferOut = nullptr;
    std::int32_t FBufferOutSize = 0;
};
