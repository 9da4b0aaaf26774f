#pragma once
#include <vector>

class IdeAudioSubject;
class IdeAudioObserver;

enum class TOperation { opInsert, opRemove };

// The part of a component the kit relies on: free notification (a component asks to be told
// before another one goes) and the question whether it answers the kit's interfaces.
// Objects are owned by whoever creates them; this class owns nothing.
class TdeComponent {
public:
    TdeComponent() = default;
    TdeComponent(const TdeComponent&) = delete;
    TdeComponent& operator=(const TdeComponent&) = delete;
    virtual ~TdeComponent();

    // From now on both are told when the other is destroyed.
    void FreeNotification(TdeComponent* component);
    virtual void Notification(TdeComponent* component, TOperation operation);

    virtual IdeAudioSubject* AsAudioSubject() { return nullptr; }
    virtual IdeAudioObserver* AsAudioObserver() { return nullptr; }

protected:
    // Tells every component that asked; called first by the destructor of each concrete component,
    // so the others still find this one whole. Safe to call more than once.
    void Destroying();

private:
    void removefreenotification(TdeComponent* component);
    std::vector<TdeComponent*> FFreeNotifies;
};
