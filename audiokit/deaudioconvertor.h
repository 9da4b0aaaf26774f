#pragma once
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "audiokit/deaudiosubject.h"
#include "audiokit/deminiconvertor.h"

// Converts audio from FormatIn to FormatOut through a planned chain of one to three streams,
// buffer by buffer or a whole stream, and publishes the result. As an observer it converts
// whatever its source publishes and follows the source's format by itself.
class TdeAudioConvertor : public TdeComponent {
public:
    TdeAudioConvertor();
    ~TdeAudioConvertor() override;

    bool Active() const { return FActive; }
    void SetActive(bool value);
    void Activate();
    void DeActivate();
    // Errors are swallowed: a buffer that fails yields no output and no publication.
    void ConvertAudio(const void* audiodata, std::int32_t audiodatasize);
    void ConvertAudioStream(std::istream& s);
    void ResetAudio();
    void DescribeConversionSteps(std::vector<std::string>* result) const;

    TdeWaveFormat& FormatIn() { return FFormatIn; }
    void SetFormatIn(const TdeWaveFormat& value) { FFormatIn.Assign(value); }
    TdeWaveFormat& FormatOut() { return FFormatOut; }
    void SetFormatOut(const TdeWaveFormat& value) { FFormatOut.Assign(value); }
    bool RequestRealTime() const { return FRequestRealTime; }
    void SetRequestRealTime(bool value);
    const std::uint8_t* BufferOut() const { return FBufferOut; }
    std::int32_t BufferOutSize() const { return FBufferOutSize; }
    TdeComponent* AudioSource() const { return FAudioObserverImplementor->AudioSource(); }
    void SetAudioSource(TdeComponent* value) { FAudioObserverImplementor->SetAudioSource(value); }
    // The planned formats, first the input, last the output.
    const std::vector<std::unique_ptr<TdeWaveFormat>>& ConversionSteps() const { return FConversionSteps; }

    IdeAudioSubject* AsAudioSubject() override { return FAudioSubjectImplementor.get(); }
    IdeAudioObserver* AsAudioObserver() override { return FAudioObserverImplementor.get(); }

    bool Set8087FPUFlag = true;
    std::ostream* OutputStream = nullptr;  // not owned; receives every result
    TAbortableBufferEvent OnAudioConverted;
    TNotifyEvent OnAudioStreamConverted;
    TObserverErrorEvent OnObserverError;

protected:
    virtual void AudioAvailable(IdeAudioSubject& subject, const void* audiodata, std::int32_t audiodatasize);
    virtual void DoObserverError(IdeAudioSubject& sender, IdeAudioObserver* observer, const std::exception& e,
                                 bool& raiseexception);

private:
    void requireactive() const;
    void planchain();
    void addstep(const TdeWaveFormat& format);
    void freechain();
    // Runs the bytes through every step; data is nil and the size 0 when a step produced nothing.
    void runchain(const void* audiodata, std::int32_t audiodatasize, std::uint32_t flags);
    void deliver();

    bool FActive = false;
    bool FAborting = false;
    bool FRequestRealTime = false;
    const std::uint8_t* FBufferOut = nullptr;
    std::int32_t FBufferOutSize = 0;
    TdeWaveFormat FFormatIn, FFormatOut;
    std::vector<std::unique_ptr<TdeWaveFormat>> FConversionSteps;
    std::vector<std::unique_ptr<TMiniConvertor>> FConvertors;
    std::unique_ptr<TdeAudioObserver> FAudioObserverImplementor;
    std::unique_ptr<TdeAudioSubject> FAudioSubjectImplementor;
};
