#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "audiokit/deaudiosubject.h"
#include "audiokit/debufferpool.h"
#include "audiokit/dewaveindriver.h"

// Open/close protocol with its events, the buffer pool, the header list and the device format.
class TdeAudioIO : public TdeComponent {
public:
    TdeAudioIO();
    ~TdeAudioIO() override;

    bool Active() const { return FActive; }
    void SetActive(bool value);
    void Open();
    void Close();
    // After loading from a stored form: opens when AutoOpen is on.
    virtual void Loaded();

    std::uint8_t BufferCount() const { return FBufferCount; }
    virtual void SetBufferCount(std::uint8_t value);
    TdeWaveFormat& Format() { return FFormat; }
    void SetFormat(const TdeWaveFormat& value) { FFormat.Assign(value); }
    const std::vector<TWaveHdr*>& HeaderList() const { return FHeaderList; }
    const TdeBufferPool& Pool() const { return FPool; }

    bool AutoOpen = true;
    TNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;

protected:
    virtual void OpenDevice() = 0;
    virtual void CloseDevice() = 0;
    // Where the device's completions arrive, on the thread that opened it.
    virtual void WndProc(TWaveInHandle /*device*/, TWaveHdr* /*header*/) {}
    std::weak_ptr<IdeWaveInWindow> Window() const { return FWindowHandle; }
    // Closes when open; for destructors, which must not throw.
    void closequietly() noexcept;

    bool FActive = false;
    TdeWaveFormat FFormat;
    std::vector<TWaveHdr*> FHeaderList;
    TdeBufferPool FPool;

private:
    class TWindow;
    std::uint8_t FBufferCount = 4;
    std::shared_ptr<IdeWaveInWindow> FWindowHandle;
};

// An input device as an audio subject.
class TdeAbstractAudioIn : public TdeAudioIO {
public:
    TdeAbstractAudioIn();
    ~TdeAbstractAudioIn() override;

    IdeAudioSubject* AsAudioSubject() override { return FAudioSubjectImplementor.get(); }
    const void* LastAudioRecorded() const { return FLastAudioRecorded; }
    std::int32_t LastAudioSize() const { return FLastAudioSize; }

    bool AutoAdjustBufferSize = true;
    TObserverErrorEvent OnObserverError;

protected:
    virtual void DoObserverError(IdeAudioSubject& sender, IdeAudioObserver* observer, const std::exception& e,
                                 bool& raiseexception);

    std::unique_ptr<TdeAudioSubject> FAudioSubjectImplementor;
    const void* FLastAudioRecorded = nullptr;
    std::int32_t FLastAudioSize = 0;
};

// The wave input device itself: buffer size, device number, open and close, buffer completion.
class TdeCustomAudioIn : public TdeAbstractAudioIn {
public:
    TdeCustomAudioIn();
    ~TdeCustomAudioIn() override;

    std::uint32_t BufferSize() const { return FBufferSize; }
    void SetBufferSize(std::uint32_t value);
    int DeviceNumber() const { return FDeviceNumber; }
    void SetDeviceNumber(int value);
    TWaveInHandle WaveInHandle() const { return FWaveInHandle; }

    TBufferEvent OnAudioRecorded;

protected:
    void OpenDevice() override;
    void CloseDevice() override;
    void WndProc(TWaveInHandle device, TWaveHdr* header) override;
    virtual void DoAudioRecorded(const void* audiodata, std::int32_t audiodatasize);

private:
    void addbuffer();
    void releaseheader(TWaveHdr* header);
    void requeue(TWaveHdr* header);
    // Resets and closes a device whose opening failed half way, keeping the first error.
    void abandondevice() noexcept;

    std::uint32_t FBufferSize = 22050;
    int FDeviceNumber = WAVE_MAPPER;
    TWaveInHandle FWaveInHandle = 0;
};

class TdeAudioIn final : public TdeCustomAudioIn {
public:
    ~TdeAudioIn() override { Destroying(); }
};
