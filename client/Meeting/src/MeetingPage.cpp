#include "Meeting/MeetingPage.h"

#include "Common/MsgPayloads.h"
#include "Common/NotifyUI.h"
#include "MeetingLogic/InvitationLogic.h"
#include "Records/MeetingEvents.h"
#include "Services/AccountService.h"
#include "Services/ClientWindows.h"

CMeetingPage::CMeetingPage(CPageHost& host, const ClientServices& services)
    : m_host(host), m_services(services) {}

CMeetingPage::~CMeetingPage() { m_host.Remove(this); }

MainWndPageMaker CMeetingPage::Maker(const ClientServices& services) {
    return [&services](CPageHost& host) -> std::unique_ptr<IWndEventMsgHandler> {
        if (!services.meetings)
            return nullptr;
        return std::make_unique<CMeetingPage>(host, services);
    };
}

void CMeetingPage::InitPage() { m_host.SetSlot(MainWndSlot::Meeting, this); }

LRESULT CMeetingPage::HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled) {
    switch (msg) {
    case MSG_VIDEO_CALL_EVENT: {
        *handled = TRUE;
        std::unique_ptr<stVideoCallInfo> call = TakeMessagePayload<MSG_VIDEO_CALL_EVENT>(wParam);
        if (!call)
            return 0;
        if (lParam == static_cast<LPARAM>(VideoCallEventCode::Incoming)) {
            ClientWindows* windows = m_services.windows;
            const bool open = windows && windows->IsMeetingWndOpen();
            const std::string own = m_services.account ? m_services.account->OwnJid() : std::string();
            if (windows && meeting_wnd::ShouldShowInvitation(call->operatorJid, own, open,
                                                             open ? windows->OpenMeetingId() : std::string(),
                                                             call->meetingId))
                windows->ShowMeetingInvitationWnd(call->meetingId, call->subject, call->operatorJid,
                                                  call->context);
        } else if (lParam == static_cast<LPARAM>(VideoCallEventCode::Rejected)) {
            if (CNotifyUI* notify = m_services.notify)
                notify->PostToMeetingWnd<MSG_VIDEO_CALL_EVENT>(std::move(call), lParam);
        }
        return 0;
    }
    // the meeting list's (records, members, the host moved): freed until it has a page
    case MSG_MEETING_EVENT:
    case MSG_MEETING_MEMBER_EVENT: *handled = TRUE; return 0;
    // the meeting window's copy of a renamed meeting, read by the records
    case MSG_MEETING_RECORD_EVENT:
        *handled = TRUE;
        TakeMessagePayload<MSG_MEETING_RECORD_EVENT>(wParam);
        return 0;
    default: return 0;
    }
}
