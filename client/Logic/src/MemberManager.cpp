#include "Logic/MeetingListeners.h"

#include "Common/NotifyUI.h"

CMemberManager::CMemberManager(const stMeetingListenersContext& context) : CListenerBase(context) {
    m_context.managers->SetListener(static_cast<IMemberListener*>(this));
}

void CMemberManager::onMemberEnter(const CVT::MeetingMember& member) {
    PostToPanel(Handler(), &IMeetingMemberPanel::OnMemberEnter, member);
}

void CMemberManager::onMemberLeft(const std::string& text, const CVT::MeetingMember& member) {
    PostToPanel(Handler(), &IMeetingMemberPanel::OnMemberLeft, text, member);
}

void CMemberManager::onMemberRemoved(const std::string& text, const CVT::MeetingMember& member) {
    PostToPanel(Handler(), &IMeetingMemberPanel::OnMemberKickout, text, member);
}

void CMemberManager::onMemberReplaced(const CVT::MeetingMember& before, const CVT::MeetingMember& after) {
    PostToPanel(Handler(), &IMeetingMemberPanel::OnMemberUpdate, before, after);
}

void CMemberManager::onHostChanged(const std::string& idMember, bool wasHost, bool isHost) {
    if (IMeetingMemberPanel* panel = Handler()) {
        PostToPanel(panel, &IMeetingMemberPanel::OnHostChange, idMember, wasHost, isHost);
        return;
    }
    // no meeting window: the meeting-record page keeps the host
    if (std::shared_ptr<CNotifyUI> notify = Notify())
        notify->PostToMainWnd<MSG_MEETING_MEMBER_EVENT>(
            std::make_unique<std::string>(idMember),
            static_cast<LPARAM>(MeetingMemberEventKind::HostChanged));
}

void CMemberManager::onSetHostFailure(const std::string& idMember) {
    PostToPanel(Handler(), &IMeetingMemberPanel::OnSetHostFailure, idMember);
}

void CMemberManager::onKickoutFailure(const std::string& idMember) {
    PostToPanel(Handler(), &IMeetingMemberPanel::OnKickoutFailure, idMember);
}
