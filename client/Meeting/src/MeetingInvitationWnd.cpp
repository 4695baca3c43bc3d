#include "Meeting/MeetingInvitationWnd.h"

#include <QGuiApplication>
#include <QScreen>

#include "Common/ConfigMgr.h"
#include "Common/MsgPayloads.h"
#include "Common/NotifyUI.h"
#include "LogFile/LogLine.h"
#include "Meeting/MeetingWnd.h"
#include "MeetingLogic/MeetingIds.h"
#include "Records/MemberRecords.h"
#include "Services/ClientWindows.h"
#include "Services/MeetingService.h"
#include "Services/OrgService.h"
#include "dui/SelfDeletingWindow.h"
#include "kernova/IMeetingRecordManager.h"
#include "kernova/IVideoCallManager.h"
#include "utilix/SysUtil.h"

using namespace DuiLib;
using namespace meeting_wnd;

namespace {

bool IsLive(HWND hwnd) { return hwnd && ::IsWindow(hwnd); }

stRect RectOf(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

class CInfoResult final : public IMeetingRecordManager::OnGetMeetingInfoResult {
public:
    CInfoResult(HWND hwnd, CMeetingInvitationWnd* wnd, CNotifyUI* notify)
        : m_hwnd(hwnd), m_wnd(wnd), m_notify(notify) {}
    void onSuccess(const std::vector<CVT::MeetingInfo>& infos) override {
        HWND hwnd = m_hwnd;
        CMeetingInvitationWnd* wnd = m_wnd;
        CNotifyUI* notify = m_notify;
        delete this;
        // handles are never used twice: a live one is still this popup
        auto run = [hwnd, wnd, infos] {
            if (IsLive(hwnd))
                wnd->OnMeetingInfo(infos);
        };
        if (!notify || notify->IsUIThread())
            run();
        else
            notify->PostTask(run, hwnd);
    }
    void onFailure(int code, const std::string& text) override {
        VT_LOG_ERROR("CMeetingInvitationWnd::CGetMeetingInfoResult::onFailure " << code << "," << text);
        delete this;
    }

private:
    HWND m_hwnd;
    CMeetingInvitationWnd* m_wnd;
    CNotifyUI* m_notify;
};

}  // namespace

CMeetingInvitationWnd::CMeetingInvitationWnd(const ClientServices& services, std::string meetingId,
                                             std::string text, std::string inviterJid, int value, Ring ring)
    : WindowImplBase(kClassName, "skin\\VeltisMeetingRemindWnd.xml"),
      m_services(services),
      m_meetingId(std::move(meetingId)),
      m_text(std::move(text)),
      m_inviter(std::move(inviterJid)),
      m_value(value),
      m_ring(std::move(ring)) {}

CMeetingInvitationWnd::~CMeetingInvitationWnd() {
    if (CNotifyUI* notify = m_services.notify)
        notify->RemoveWnd(m_hWnd);
}

CMeetingInvitationWnd* CMeetingInvitationWnd::Show(CMeetingInvitations& kept, const ClientServices& services,
                                                   const std::string& meetingId, const std::string& text,
                                                   const std::string& inviterJid, int value) {
    HWND open = nullptr;
    switch (kept.m_list.Decide(meetingId, IsLive, &open)) {
    case CInvitationList<HWND>::Ignore: return nullptr;
    case CInvitationList<HWND>::Replace: ::SendMessage(open, WM_CLOSE, 0, 0); break;
    case CInvitationList<HWND>::Create: break;
    }
    auto* wnd = new CMeetingInvitationWnd(services, meetingId, text, inviterJid, value, kept.m_ring);
    HWND hwnd = CreateSelfDeleting(wnd, nullptr, "会议邀请", 0x96C80000, 0x88);
    if (!hwnd)
        return nullptr;
    kept.m_list.Add(meetingId, hwnd);
    RECT rc{};
    ::GetWindowRect(hwnd, &rc);
    int width = rc.right - rc.left, height = rc.bottom - rc.top;
    stRect screen{0, 0, 1920, 1080}, available = screen;
    if (QScreen* primary = QGuiApplication::primaryScreen()) {
        screen = RectOf(primary->geometry());
        available = RectOf(primary->availableGeometry());
    }
    const stPoint at = PlaceNearTray(width, &height, screen, available);
    ::SetWindowPos(hwnd, HWND_TOPMOST, at.x, at.y, width, height, SWP_SHOWWINDOW);
    return wnd;
}

HWND CMeetingInvitations::OpenFor(const std::string& meetingId) const {
    return m_list.Find(meetingId, IsLive, nullptr);
}

void CMeetingInvitations::CloseFor(const std::string& meetingId) {
    if (HWND hwnd = OpenFor(meetingId))
        ::PostMessage(hwnd, WM_CLOSE, 0, 0);
}

void CMeetingInvitations::CloseAll() {
    const auto entries = m_list.Entries();
    for (const auto& entry : entries)
        if (IsLive(entry.handle))
            ::SendMessage(entry.handle, WM_CLOSE, 0, 0);
}

std::string CMeetingInvitationWnd::NameOf(const std::string& jid) const {
    const std::string user = jid.substr(0, jid.find('@'));
    if (m_services.org)
        if (std::shared_ptr<stMemberSummary> member = m_services.org->FindMember(user))
            return member->name;
    return IOrgService::kDefaultDisplayName;
}

void CMeetingInvitationWnd::InitWindow() {
    if (CNotifyUI* notify = m_services.notify)
        notify->AddWnd(m_hWnd);
    if (IMeetingRecordManager* records =
            m_services.meetings ? m_services.meetings->MeetingRecordManager() : nullptr)
        records->getMeetingInfo({m_meetingId}, new CInfoResult(m_hWnd, this, m_services.notify));
    if (CControlUI* who = m_PaintManager.FindControl("who"))
        who->SetText(NameOf(m_inviter));
    IConfigMgr* config = GetConfigMgr();
    if ((!config || config->GetSoundTip()) && m_ring) {
        m_sound = m_ring();
        m_ringing = m_sound != nullptr;
    }
}

void CMeetingInvitationWnd::OnMeetingInfo(const std::vector<CVT::MeetingInfo>& infos) {
    for (const CVT::MeetingInfo& info : infos) {
        if (info.idMeeting != m_meetingId)
            continue;
        // the core's records carry no meeting kind: a call's meeting, named by its creator
        const stInvitationSubject s = InvitationSubject(0, info.subject, info.creator, NameOf(info.creator));
        if (CControlUI* subject = m_PaintManager.FindControl("subject")) {
            subject->SetText(s.text);
            subject->SetUserData(s.subjectJid);
        }
        return;
    }
}

void CMeetingInvitationWnd::OnClick(TNotifyUI& msg) {
    const std::string name = msg.pSender->GetName();
    IVideoCallManager* calls = m_services.meetings ? m_services.meetings->VideoCallManager() : nullptr;
    if (name == "acceptBtn") {
        ClientWindows* windows = m_services.windows;
        if (DecideAccept(windows && windows->IsMeetingWndOpen()) == AcceptStep::CloseMeetingWndThenEnter) {
            CNotifyUI* notify = m_services.notify;
            if (notify && notify->PostToMeetingWnd<MSG_MEETING_CLOSE_TO_ENTER>(
                              std::make_unique<std::string>(m_meetingId))) {
                if (calls)
                    calls->acceptVideoCall(m_meetingId, m_inviter, nullptr);
                Close();
                return;
            }
        }
        if (calls)
            calls->acceptVideoCall(m_meetingId, m_inviter, nullptr);
        const std::string meetingId = m_meetingId;
        Close();
        if (windows)
            windows->EnterMeeting(meetingId, 0);
    } else if (name == "cancleBtn") {
        if (calls)
            calls->rejectVideoCall(m_meetingId, m_inviter, 0, nullptr);
        Close();
    } else {
        WindowImplBase::OnClick(msg);
    }
}

void CMeetingInvitationWnd::OnFinalMessage(HWND hWnd) {
    m_sound.reset();
    WindowImplBase::OnFinalMessage(hWnd);
    delete this;
}

LRESULT CMeetingInvitationWnd::HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
    switch (uMsg) {
    case MSG_TASK:
        CNotifyUI::RunTaskMessage(wParam);
        bHandled = TRUE;
        return 0;
    case MSG_MEMBER_SUMMARY:
        if (std::unique_ptr<stMemberSummary> member = TakeMessagePayload<MSG_MEMBER_SUMMARY>(wParam)) {
            const std::string bare =
                member->jid.empty() ? std::string() : member->jid.substr(0, member->jid.find('/'));
            if (!bare.empty() && bare == BareId(m_inviter)) {
                if (CControlUI* who = m_PaintManager.FindControl("who"))
                    who->SetText(member->name);
                if (CControlUI* subject = m_PaintManager.FindControl("subject");
                    subject && subject->GetUserData() == bare)
                    subject->SetText(member->name);
            }
        }
        return 0;
    case MSG_MEETING_CONNECTION_DROPPED:
        bHandled = TRUE;
        if (std::unique_ptr<std::string> id = TakeMessagePayload<MSG_MEETING_CONNECTION_DROPPED>(wParam);
            id && *id == m_meetingId)
            Close();
        return 0;
    default: break;
    }
    return WindowImplBase::HandleCustomMessage(uMsg, wParam, lParam, bHandled);
}
