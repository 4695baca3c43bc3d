#include "Meeting/MeetingSwitchToTelephoneWnd.h"

#include "Common/NotifyUI.h"
#include "Meeting/MeetingWnd.h"
#include "MeetingLogic/MeetingDialogs.h"
#include "Services/AccountService.h"
#include "Services/MeetingService.h"
#include "WindowParts/WindowHelpers.h"
#include "dui/SelfDeletingWindow.h"
#include "kernova/IMemberManager.h"
#include "kernova/IVideoCallManager.h"

using namespace DuiLib;
using namespace meeting_wnd;

namespace {

// Hands the core's answer to the switch window it was asked for, always by posting to that
// window: a late answer reaches no other window.
class CSwitchToTelephoneResult final : public CVT::OnResult {
public:
    CSwitchToTelephoneResult(CMeetingSwitchToTelephoneWnd* wnd, HWND hwnd, CNotifyUI* notify)
        : m_wnd(wnd), m_hwnd(hwnd), m_notify(notify) {}
    void onSuccess() override {
        Post([](CMeetingSwitchToTelephoneWnd& w) { w.OnSwitched(); });
        delete this;
    }
    void onFailure(int code, const std::string&) override {
        Post([code](CMeetingSwitchToTelephoneWnd& w) { w.OnSwitchFailed(code); });
        delete this;
    }

private:
    void Post(std::function<void(CMeetingSwitchToTelephoneWnd&)> work) {
        if (!m_notify)
            return;
        m_notify->PostTask(
            [wnd = m_wnd, hwnd = m_hwnd, work] {
                if (::IsWindow(hwnd))
                    work(*wnd);
            },
            m_hwnd);
    }
    CMeetingSwitchToTelephoneWnd* m_wnd;
    HWND m_hwnd;
    CNotifyUI* m_notify;
};

}  // namespace

CMeetingSwitchToTelephoneWnd::CMeetingSwitchToTelephoneWnd(CMeetingWnd& meeting)
    : CVTGuiFrame("skin\\VeltisMeetingSwitchTelWnd.xml", true),
      m_meeting(meeting),
      m_meetingWnd(meeting.GetHWND()) {}

void CMeetingSwitchToTelephoneWnd::Show(CMeetingWnd& meeting, HWND* open) {
    if (*open && ::IsWindow(*open)) {
        BringWindowToFront(*open);
        return;
    }
    const ClientServices& services = meeting.Services();
    const std::string number = services.account ? services.account->LoginUserName() : std::string();
    if (!meeting.Ask(TelephoneSwitchQuestion(number), "电话参会", 1))
        return;
    auto* wnd = new CMeetingSwitchToTelephoneWnd(meeting);
    *open = CreateSelfDeleting(wnd, nullptr, "电话参会", 0x96C80000, 0x40000);
    if (!*open)
        return;
    wnd->CenterWindow();
    wnd->ShowWindow(true, true);
}

void CMeetingSwitchToTelephoneWnd::InitControls() {
    const ClientServices& services = m_meeting.Services();
    IVideoCallManager* calls = services.meetings ? services.meetings->VideoCallManager() : nullptr;
    if (!calls) {
        Close(1);  // no core: nothing would ever answer
        return;
    }
    const std::string own = services.account ? services.account->OwnJid() : std::string();
    calls->switchToTelephone(own, new CSwitchToTelephoneResult(this, GetHWND(), m_meeting.Services().notify));
}

void CMeetingSwitchToTelephoneWnd::OnSwitched() {
    Close(1);
    if (::IsWindow(m_meetingWnd))
        ::PostMessage(m_meetingWnd, WM_CLOSE, 0, 0);
}

void CMeetingSwitchToTelephoneWnd::OnSwitchFailed(int code) {
    Close(1);
    if (!::IsWindow(m_meetingWnd))
        return;
    IMemberManager* members = m_meeting.Services().meetings->MemberManager();
    m_meeting.ShowTip(TelephoneSwitchFailureTip(code, members && members->isHost()));
}

void CMeetingSwitchToTelephoneWnd::OnFinalMessage(HWND hWnd) {
    CVTGuiFrame::OnFinalMessage(hWnd);
    delete this;
}
