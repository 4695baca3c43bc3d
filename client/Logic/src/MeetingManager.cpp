#include "Logic/MeetingListeners.h"

#include "Common/NotifyUI.h"
#include "LogFile/LogLine.h"
#include "Services/ClientWindows.h"

CMeetingManager::CMeetingManager(const stMeetingListenersContext& context) : CListenerBase(context) {
    m_context.managers->SetListener(static_cast<IMeetingListener*>(this));
}

void CMeetingManager::PostEvent(MeetingEventCode code, std::string text, int value) const {
    std::shared_ptr<CNotifyUI> notify = Notify();
    if (!notify)
        return;
    auto event = std::make_unique<stMeetingEvent>();
    event->text = std::move(text);
    event->value = value;
    notify->PostToMeetingWnd<MSG_MEETING_EVENT>(std::move(event), static_cast<LPARAM>(code));
}

void CMeetingManager::onMeetingClose(const std::string& idMeeting, const std::string& text, int reason) {
    std::shared_ptr<CNotifyUI> notify = Notify();
    if (!notify)
        return;
    if (!notify->IsUIThread()) {
        // once more on the UI thread, through the main window's queue
        notify->PostTask(
            [self = weak_from_this(), idMeeting, text, reason] {
                if (std::shared_ptr<CMeetingManager> listener = self.lock())
                    listener->onMeetingClose(idMeeting, text, reason);
            },
            notify->GetMainWnd());
        return;
    }
    if (notify->GetMeetingWnd()) {
        auto event = std::make_unique<stMeetingEvent>();
        event->meetingId = idMeeting;
        event->text = text;
        event->value = reason;
        notify->PostToMeetingWnd<MSG_MEETING_EVENT>(std::move(event),
                                                    static_cast<LPARAM>(MeetingEventCode::Closed));
    }
    // an invitation to a meeting that ended goes too
    if (ClientWindows* windows = Windows())
        windows->CloseMeetingInvitationWnd(idMeeting);
}

void CMeetingManager::onExitMeeting(const std::string& idMeeting, int reason) {
    VT_LOG_DEBUG("idMeeting = " << idMeeting << "reason=" << reason);
    PostEvent(MeetingEventCode::Left, std::string());
}

void CMeetingManager::onConfirmAutoEnd(int nSeconds) {
    PostEvent(MeetingEventCode::AutoEnd, std::string(), nSeconds);
}

void CMeetingManager::onLoginStateChange(const std::string& idMeeting, int state) {
    if (std::shared_ptr<CNotifyUI> notify = Notify())
        notify->PostToMeetingWnd<MSG_MEETING_LOGIN_STATE>(std::make_unique<std::string>(idMeeting), state);
}

void CMeetingManager::onReloginSuccess() {
    if (std::shared_ptr<CNotifyUI> notify = Notify())
        notify->PostToMeetingWnd(MSG_MEETING_LOGIN_RESTORED, 0, 0);
}

void CMeetingManager::onMeetingMemberUpdate(const std::string& idMeeting,
                                            const std::vector<CVT::MeetingMember>& members) {
    std::shared_ptr<CNotifyUI> notify = Notify();
    if (!notify)
        return;
    // one record for each window
    auto make = [&] {
        auto event = std::make_unique<stMeetingEvent>();
        event->meetingId = idMeeting;
        event->members = members;
        return event;
    };
    constexpr auto code = static_cast<LPARAM>(MeetingEventCode::MembersChanged);
    notify->PostToMainWnd<MSG_MEETING_EVENT>(make(), code);
    notify->PostToMeetingWnd<MSG_MEETING_EVENT>(make(), code);
}

void CMeetingManager::onBeenKickout(const std::string& text) { PostEvent(MeetingEventCode::Removed, text); }

void CMeetingManager::onBeenReplace(const std::string& resource) {
    PostEvent(MeetingEventCode::Replaced, resource);
}

void CMeetingManager::onBeenPhoneReplace(const std::string& phone) {
    PostEvent(MeetingEventCode::PhoneReplaced, phone);
}
