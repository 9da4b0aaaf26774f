/*
 * Keeps mutual links between components, so that neither side is left holding a pointer to a
 * destroyed one. FreeNotification enters both partners in each other's list, and Destroying
 * empties the list while telling each partner.
 */
#include "audiokit/decomponent.h"

#include <algorithm>

TdeComponent::~TdeComponent()
{
    Destroying();
}

void TdeComponent::FreeNotification(TdeComponent* component)
{
    if (component == nullptr || component == this)
        return;
    if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), component) == FFreeNotifies.end())
        FFreeNotifies.push_back(component);
    if (std::find(component->FFreeNotifies.begin(), component->FFreeNotifies.end(), this) ==
        component->FFreeNotifies.end())
        component->FFreeNotifies.push_back(this);
}

void TdeComponent::Notification(TdeComponent* component, TOperation operation)
{
    if (operation == TOperation::opRemove)
        removefreenotification(component);
}

void TdeComponent::removefreenotification(TdeComponent* component)
{
    std::erase(FFreeNotifies, component);
}

void TdeComponent::Destroying()
{
    while (!FFreeNotifies.empty()) {
        TdeComponent* other = FFreeNotifies.back();
        // Popped before the calls, so a Notification that changes this list disturbs no iterator.
        FFreeNotifies.pop_back();
        // Unlinked here as well, in case an override of Notification skips the base method.
        other->removefreenotification(this);
        other->Notification(this, TOperation::opRemove);
    }
}
