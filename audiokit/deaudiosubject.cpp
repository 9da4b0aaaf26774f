/*
 * Connects audio sources to their consumers: a subject hands a buffer to its listed observers one
 * after another, on the calling thread. Setting a source on an observer registers it with that
 * source's subject and asks for notice when the source goes. Neither side owns the other, so the
 * observer unregisters on a change of source, on the source's removal and in its own destructor.
 */
#include "audiokit/deaudiosubject.h"

#include <algorithm>
#include <cassert>

#include "audiokit/deerrors.h"

TdeAudioSubject::TdeAudioSubject(TdeComponent* owner, const TdeWaveFormat* format) : FOwner(owner), FFormat(format)
{
    assert(owner != nullptr && format != nullptr);
}

TdeAudioSubject::~TdeAudioSubject()
{
    Destroying();
}

void TdeAudioSubject::AddObserver(IdeAudioObserver* observer)
{
    const std::lock_guard lock(FObserversLock);
    // Duplicates are not checked: an observer added twice is listed twice, and RemoveObserver
    // takes out one entry at a time.
    FObservers.push_back(observer);
}

void TdeAudioSubject::RemoveObserver(IdeAudioObserver* observer)
{
    const std::lock_guard lock(FObserversLock);
    const auto found = std::find(FObservers.begin(), FObservers.end(), observer);
    if (found != FObservers.end())
        FObservers.erase(found);
}

std::size_t TdeAudioSubject::observercount() const
{
    const std::lock_guard lock(FObserversLock);
    return FObservers.size();
}

IdeAudioObserver* TdeAudioSubject::observerat(std::size_t index) const
{
    const std::lock_guard lock(FObserversLock);
    return index < FObservers.size() ? FObservers[index] : nullptr;
}

void TdeAudioSubject::NotifyObservers(IdeAudioSubject& subject, const void* audiodata, std::int32_t audiodatasize)
{
    std::size_t i = 0;
    // The count is read afresh on each pass, so an observer added during the delivery still gets
    // this buffer. The mutex is not recursive; held across the call, it would block an observer
    // that removes itself. With A, B, C and i = 1, B removing itself leaves A, C: index 1 now
    // holds C, which is called next.
    while (i < observercount()) {
        IdeAudioObserver* const called = observerat(i);
        try {
            called->SubjectAudioAvailable(subject, audiodata, audiodatasize);
        } catch (const std::exception& e) {
            bool raiseexception = DefaultRaiseException;
            if (OnObserverError)
                OnObserverError(*this, observerat(i), e, raiseexception);
            // With raiseexception off, the next observer still gets the buffer; with it on, the
            // rest miss it.
            if (raiseexception)
                throw;
        }
        // An observer that removed itself (or one before it) leaves its follower at index i.
        if (i < observercount() && observerat(i) == called)
            ++i;
    }
}

TdeAudioObserver::TdeAudioObserver(TdeComponent* owner) : FOwner(owner)
{
    assert(owner != nullptr);
}

TdeAudioObserver::~TdeAudioObserver()
{
    SetAudioSource(nullptr);
    Destroying();
}

void TdeAudioObserver::SetAudioSource(TdeComponent* value)
{
    // Both checks come before any change, so a refused value leaves the current source connected.
    if (value != nullptr && value == FOwner)
        throw EACMError("Component cannot observe itself.");
    if (value != nullptr && value->AsAudioSubject() == nullptr)
        throw EACMError("The selected component is not an audio subject.");
    if (FAudioSource != nullptr)
        if (IdeAudioSubject* old = FAudioSource->AsAudioSubject())
            old->RemoveObserver(this);
    FAudioSource = value;
    if (value != nullptr) {
        value->FreeNotification(this);
        value->AsAudioSubject()->AddObserver(this);
    }
}

void TdeAudioObserver::Notification(TdeComponent* component, TOperation operation)
{
    TdeComponent::Notification(component, operation);
    if (operation == TOperation::opRemove && component == FAudioSource)
        SetAudioSource(nullptr);
}

void TdeAudioObserver::SubjectAudioAvailable(IdeAudioSubject& subject, const void* audiodata,
                                             std::int32_t audiodatasize)
{
    if (OnAudioAvailable)
        OnAudioAvailable(subject, audiodata, audiodatasize);
}
