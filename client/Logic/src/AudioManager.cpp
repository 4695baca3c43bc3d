#include "Logic/MeetingListeners.h"

CAudioManager::CAudioManager(const stMeetingListenersContext& context) : CListenerBase(context) {
    m_context.managers->SetListener(static_cast<IAudioListener*>(this));
}

void CAudioManager::onAudioDeviceChange() {
    PostToPanel(Handler(), &IMeetingMemberPanel::OnAudioDeviceChanged);
}

void CAudioManager::onOpenMicFailure(const CVT::MeetingMember& member, int error) {
    PostToPanel(Handler(), &IMeetingMemberPanel::OnOpenMicFailure, member, error);
}

void CAudioManager::onCloseMicFailure(const CVT::MeetingMember& member, int error) {
    PostToPanel(Handler(), &IMeetingMemberPanel::OnCloseMicFailure, member, error);
}

void CAudioManager::onAllAudioClose(const std::string& idOperator) {
    PostToPanel(Handler(), &IMeetingMemberPanel::OnAllAudioClose, idOperator);
}

void CAudioManager::onAudioStatusChange(const CVT::MeetingMember& member, int oldStatus, int newStatus,
                                        const std::string& idOperator) {
    PostToPanel(Handler(), &IMeetingMemberPanel::OnAudioStatus, member, oldStatus, newStatus, idOperator);
}
