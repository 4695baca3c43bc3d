/*
 * Shows one outgoing call from dialling through ringing to its end, and closes itself when a timer
 * runs out. The view fills the labels at once; for a number without a name, the organisation
 * service is asked who owns it, and its answers replace name and picture. The call's id arrives
 * later by message and is what the end button passes to the service.
 */
#include "Calls/CallingUpWnd.h"

#include "Common/MsgPayloads.h"
#include "Common/NotifyUI.h"
#include "Records/MemberRecords.h"
#include "Services/OrgService.h"
#include "Services/CallService.h"
#include "utilix_ui/MessageBox.h"

using namespace DuiLib;

// A null view is replaced by an empty one, so the rest of the class reads m_view without a test.
CCallingUpWnd::CCallingUpWnd(std::shared_ptr<stCallingViewInfo> view, ICallService* calls, UINT periodMs,
                             IOrgService* org, CNotifyUI* notify)
    : m_view(view ? std::move(view) : std::make_shared<stCallingViewInfo>()),
      m_calls(calls),
      m_org(org),
      m_notify(notify),
      m_periodMs(periodMs),
      m_box([](HWND parent, const std::string& text, const std::string& caption) {
          NimbrelMessageBox(text, parent, caption, 0);
      }) {}

void CCallingUpWnd::InitWindow() {
    // the broadcast avatars reach it
    if (CNotifyUI* notify = m_notify)
        notify->AddWnd(m_hWnd);
    ShowView();
    // Limits how long the window stays without an answer; ringing starts the period afresh.
    SetTimer(m_hWnd, kTimer, m_periodMs);
    // a dialled number: whose it is
    if (m_view->name.empty() && m_org && !m_view->calledNumber.empty())
        m_org->LookUpMobile(m_view->calledNumber, m_hWnd);
}

void CCallingUpWnd::ShowView() {
    if (CControlUI* avatar = m_PaintManager.FindControl("Call_userAvatarLab");
        avatar && !m_view->avatar.empty())
        avatar->SetBkImage(m_view->avatar);
    if (CControlUI* number = m_PaintManager.FindControl("Call_userPhoneNumLab"))
        number->SetText(m_view->calledNumber);
    if (CControlUI* name = m_PaintManager.FindControl("Call_userNicknameLab"))
        name->SetText(m_view->name);
}

// Undoes the AddWnd of InitWindow, so the notifier keeps no handle of a window that is gone.
void CCallingUpWnd::OnFinalMessage(HWND hWnd) {
    if (CNotifyUI* notify = m_notify)
        notify->RemoveWnd(hWnd);
    WindowImplBase::OnFinalMessage(hWnd);
}

void CCallingUpWnd::SelectPage(int page) {
    if (auto* tabs = dynamic_cast<CTabLayoutUI*>(m_PaintManager.FindControl("callTabLayout")))
        tabs->SelectItem(page);
}

void CCallingUpWnd::OnClick(TNotifyUI& msg) {
    const std::string name = msg.pSender ? msg.pSender->GetName() : std::string();
    // The id is still empty if the service has not answered the call yet. Closing is left to
    // MSG_CALL_CANCEL_RESULT.
    if (name == "EndCallBtn") {
        // the window stays until the service answers
        if (m_calls)
            m_calls->CancelCall(m_hWnd, m_callId);
        return;
    }
    if (name == "reDialBtn") {
        CControlUI* number = m_PaintManager.FindControl("Call_userPhoneNumLab");
        // The parent is named as the window for the answer, because the call page there turns it
        // into the id and ringing messages for this window. Without a parent the window names
        // itself.
        if (m_calls && number)
            m_calls->CallPhone(GetParent(m_hWnd) ? GetParent(m_hWnd) : m_hWnd, number->GetText());
        SelectPage(0);
        return;
    }
    WindowImplBase::OnClick(msg);
}

LRESULT CCallingUpWnd::HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM, BOOL& handled) {
    handled = TRUE;
    switch (msg) {
    case WM_TIMER:
        if (wParam != kTimer) {
            handled = FALSE;
            return 0;
        }
        // A Windows timer repeats until killed, so it is stopped before closing.
        KillTimer(m_hWnd, kTimer);
        Close();
        return 0;
    case MSG_CALL_CANCEL_RESULT: {
        std::unique_ptr<stCallAnswer> answer = TakeMessagePayload<MSG_CALL_CANCEL_RESULT>(wParam);
        // The box appears only for code 1 with its text, but the window closes after any cancel
        // answer, even one without a payload.
        if (answer && answer->code == 1 && m_box)
            m_box(m_hWnd, answer->text, "提示");
        PostMessage(WM_CLOSE);
        return 0;
    }
    case MSG_CALL_ID:
        if (std::unique_ptr<std::string> id = TakeMessagePayload<MSG_CALL_ID>(wParam))
            m_callId = *id;
        return 0;
    case MSG_CALL_RINGING:
        // Setting a timer with the same window and id replaces the running one, so the full period
        // counts again from the moment of ringing.
        SetTimer(m_hWnd, kTimer, m_periodMs);
        SelectPage(1);
        return 0;
    case MSG_USER_NAME_RESULT:
        // a user's number: the profile follows; else the view as given
        if (wParam == 1 && m_org)
            m_org->GetMemberProfileByMobileAsync(m_hWnd, m_view->calledNumber);
        else
            ShowView();
        return 0;
    case MSG_MEMBER_PROFILE:
        if (std::unique_ptr<stDetailMembers> profile = TakeMessagePayload<MSG_MEMBER_PROFILE>(wParam);
            profile && profile->member) {
            // Kept so that a picture arriving later can be matched to this callee. Until a profile
            // has come the id is empty, and MSG_UPDATEAVATAR changes nothing.
            m_calleeId = std::to_string(profile->member->profileid);
            if (CControlUI* name = m_PaintManager.FindControl("Call_userNicknameLab"))
                name->SetText(profile->member->name);
            if (CControlUI* avatar = m_PaintManager.FindControl("Call_userAvatarLab"); avatar && m_org)
                avatar->SetBkImage(m_org->MemberAvatarAttr(*profile->member, false));
        }
        return 0;
    case MSG_UPDATEAVATAR:
        // the callee's picture, stored
        if (std::unique_ptr<stAvatarRequest> picture = TakeMessagePayload<MSG_UPDATEAVATAR>(wParam);
            picture && !m_calleeId.empty() && picture->ownerKey == m_calleeId && !picture->extra.empty())
            if (CControlUI* avatar = m_PaintManager.FindControl("Call_userAvatarLab"))
                avatar->SetBkImage("file='" + picture->extra + "' corner='2,2,2,2'");
        return 0;
    default: handled = FALSE; return 0;
    }
}
