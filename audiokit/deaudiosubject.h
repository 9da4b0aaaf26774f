#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <vector>

#include "audiokit/decomponent.h"
#include "audiokit/dewaveformat.h"

class IdeAudioObserver;

// A source of audio buffers. References to it never own it.
class IdeAudioSubject {
public:
    virtual void AddObserver(IdeAudioObserver* observer) = 0;
    virtual void RemoveObserver(IdeAudioObserver* observer) = 0;
    virtual const TdeWaveFormat& GetFormat() const = 0;

protected:
    ~IdeAudioSubject() = default;
};

// A consumer of audio buffers; the data is valid only during the call.
class IdeAudioObserver {
public:
    virtual void SubjectAudioAvailable(IdeAudioSubject& subject, const void* audiodata, std::int32_t audiodatasize) = 0;

protected:
    ~IdeAudioObserver() = default;
};

using TAudioSubjectEvent = std::function<void(IdeAudioSubject& subject, const void* audiodata, std::int32_t size)>;
using TObserverErrorEvent = std::function<void(IdeAudioSubject& sender, IdeAudioObserver* observer,
                                               const std::exception& e, bool& raiseexception)>;
using TBufferEvent = std::function<void(TdeComponent* sender, const void* audiodata, std::int32_t size)>;
using TAbortableBufferEvent =
    std::function<void(TdeComponent* sender, const void* audiodata, std::int32_t size, bool& abort)>;
using TNotifyEvent = std::function<void(TdeComponent* sender)>;

// The subject half that the kit's sources embed.
class TdeAudioSubject final : public TdeComponent, public IdeAudioSubject {
public:
    TdeAudioSubject(TdeComponent* owner, const TdeWaveFormat* format);
    ~TdeAudioSubject() override;

    void AddObserver(IdeAudioObserver* observer) override;
    void RemoveObserver(IdeAudioObserver* observer) override;
    const TdeWaveFormat& GetFormat() const override { return *FFormat; }
    // Delivers one buffer to every observer; observers may remove themselves or others meanwhile.
    void NotifyObservers(IdeAudioSubject& subject, const void* audiodata, std::int32_t audiodatasize);

    IdeAudioSubject* AsAudioSubject() override { return this; }
    IdeAudioObserver* AsAudioObserver() override { return FOwner->AsAudioObserver(); }

    bool DefaultRaiseException = true;
    TObserverErrorEvent OnObserverError;

private:
    std::size_t observercount() const;
    IdeAudioObserver* observerat(std::size_t index) const;

    TdeComponent* FOwner;
    const TdeWaveFormat* FFormat;
    mutable std::mutex FObserversLock;  // taken for each single access, never across a delivery
    std::vector<IdeAudioObserver*> FObservers;
};

// The observer half that the kit's consumers embed.
class TdeAudioObserver final : public TdeComponent, public IdeAudioObserver {
public:
    explicit TdeAudioObserver(TdeComponent* owner);
    ~TdeAudioObserver() override;

    TdeComponent* AudioSource() const { return FAudioSource; }
    // Raises "Component cannot observe itself." or "The selected component is not an audio subject.".
    void SetAudioSource(TdeComponent* value);
    void Notification(TdeComponent* component, TOperation operation) override;
    void SubjectAudioAvailable(IdeAudioSubject& subject, const void* audiodata, std::int32_t audiodatasize) override;

    IdeAudioObserver* AsAudioObserver() override { return this; }
    IdeAudioSubject* AsAudioSubject() override { return FOwner->AsAudioSubject(); }

    TAudioSubjectEvent OnAudioAvailable;

private:
    TdeComponent* FOwner;
    TdeComponent* FAudioSource = nullptr;
};
