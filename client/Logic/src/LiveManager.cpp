#include "Logic/MeetingListeners.h"

CLiveManager::CLiveManager(const stMeetingListenersContext& context) {
    context.managers->SetListener(static_cast<ILiveListener*>(this));
}
