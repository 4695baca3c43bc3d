/*
 * Registers the object with the context's managers as their ITransparentListener.
 */
#include "Logic/MeetingListeners.h"

CTransparentManager::CTransparentManager(const stMeetingListenersContext& context) {
    context.managers->SetListener(static_cast<ITransparentListener*>(this));
}
