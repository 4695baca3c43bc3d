#include "Account/BindPhoneNumberWnd.h"

#include "Account/AccountWndParts.h"
#include "Common/MsgPayloads.h"
#include "Common/NotifyUI.h"
#include "Records/MemberRecords.h"
#include "Services/AccountService.h"
#include "Services/OrgService.h"
#include "dui/SelfDeletingWindow.h"

using namespace DuiLib;

namespace {

constexpr UINT kCountdownTimerId = 1;
constexpr UINT kBoundTimerId = 2;

}  // namespace

CBindPhoneNumberWnd::CBindPhoneNumberWnd(const ClientServices& services)
    : CVTGuiFrame("skin\\BindPhoneNumberWnd.xml", true),
      m_services(services),
      m_flow(*services.phoneBinding, *services.account, *this) {}

CBindPhoneNumberWnd* CBindPhoneNumberWnd::Create(HWND parent, const ClientServices& services) {
    if (!services.phoneBinding || !services.account)
        return nullptr;
    auto* wnd = new CBindPhoneNumberWnd(services);
    if (!CreateSelfDeleting(wnd, parent, kBindPhoneCaption, 0x96C80000, 0x81))
        return nullptr;
    wnd->CenterWindow();
    return wnd;
}

UINT CBindPhoneNumberWnd::ShowModalOver(HWND parent, const ClientServices& services) {
    CBindPhoneNumberWnd* wnd = Create(parent, services);
    return wnd ? wnd->ShowModal() : kBindCancelled;
}

void CBindPhoneNumberWnd::InitControls() {
    if (auto notify = m_services.notify)
        notify->AddWnd(GetHWND());
    ResizeClient(400, 340);
    m_number = FindControl("telephone");
    m_code = FindControl("code");
    m_getCode = FindControl("btnGetCode");
    m_tip = FindControl("labelTip");
    if (m_services.org)
        if (std::shared_ptr<stMemberSummary> own = m_services.org->FindMember(m_flow.OwnUserId()))
            m_flow.OnMember(own->jid, own->name);
}

void CBindPhoneNumberWnd::OnFinalMessage(HWND hWnd) {
    if (auto notify = m_services.notify)
        notify->RemoveWnd(hWnd);
    CVTGuiFrame::OnFinalMessage(hWnd);
    delete this;
}

void CBindPhoneNumberWnd::OnClick(TNotifyUI& msg) {
    const std::string& name = msg.pSender->GetName();
    if (name == "btnGetCode")
        m_flow.OnGetCode();
    else if (name == "btnSubmitVerifyCode")
        m_flow.OnSubmitCode();
    else if (name == "closebtn")
        m_flow.OnClose();
    else
        CVTGuiFrame::OnClick(msg);
}

void CBindPhoneNumberWnd::OnNotifyTimer(TNotifyUI& msg) {
    if (msg.pSender == m_getCode)
        m_flow.OnCountdownTick();
    else if (msg.pSender == m_tip)
        m_flow.OnBoundShown();
}

void CBindPhoneNumberWnd::OnNotifySetFocus(TNotifyUI& msg) {
    if (msg.pSender == m_number)
        ClearPlaceholder(m_number, kNumberPlaceholder);
    else if (msg.pSender == m_code)
        ClearPlaceholder(m_code, kCodePlaceholder);
}

void CBindPhoneNumberWnd::OnNotifyKillFocus(TNotifyUI& msg) {
    if (msg.pSender == m_number)
        RestorePlaceholder(m_number, kNumberPlaceholder);
    else if (msg.pSender == m_code)
        RestorePlaceholder(m_code, kCodePlaceholder);
}

LRESULT CBindPhoneNumberWnd::HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
    if (uMsg == MSG_MEMBER_SUMMARY) {
        if (std::unique_ptr<stMemberSummary> member = TakeMessagePayload<MSG_MEMBER_SUMMARY>(wParam))
            m_flow.OnMember(member->jid, member->name);
        bHandled = TRUE;
        return 0;
    }
    return CVTGuiFrame::HandleCustomMessage(uMsg, wParam, lParam, bHandled);
}

std::string CBindPhoneNumberWnd::Number() { return m_number ? m_number->GetText() : std::string(); }

std::string CBindPhoneNumberWnd::Code() { return m_code ? m_code->GetText() : std::string(); }

void CBindPhoneNumberWnd::ShowTip(const std::string& text) {
    if (m_tip)
        m_tip->SetText(text);
}

void CBindPhoneNumberWnd::FocusNumber() {
    if (m_number)
        m_number->SetFocus();
}

void CBindPhoneNumberWnd::FocusCode() {
    if (m_code)
        m_code->SetFocus();
}

void CBindPhoneNumberWnd::ClearNumber() {
    if (m_number)
        m_number->SetText(std::string());
}

void CBindPhoneNumberWnd::SetCodeButton(bool enabled, const std::string& text) {
    if (!m_getCode)
        return;
    m_getCode->SetEnabled(enabled);
    m_getCode->SetText(text);
}

void CBindPhoneNumberWnd::SetCountdownTimer(bool on) {
    if (!m_getCode)
        return;
    if (on)
        m_PaintManager.SetTimer(m_getCode, kCountdownTimerId, kCountdownTickMs);
    else
        m_PaintManager.KillTimer(m_getCode, kCountdownTimerId);
}

void CBindPhoneNumberWnd::SetButtonsEnabled(bool enabled) {
    for (CControlUI* button : {m_getCode, FindControl("btnSubmitVerifyCode")})
        if (button)
            button->SetEnabled(enabled);
}

void CBindPhoneNumberWnd::SetBoundTimer(bool on) {
    if (!m_tip)
        return;
    if (on)
        m_PaintManager.SetTimer(m_tip, kBoundTimerId, kBindShownMs);
    else
        m_PaintManager.KillTimer(m_tip, kBoundTimerId);
}

void CBindPhoneNumberWnd::ShowExplain(const std::string& text) {
    if (CControlUI* explain = FindControl("explainText"))
        explain->SetText(text);
}

void CBindPhoneNumberWnd::Finish(int result) { Close(static_cast<UINT>(result)); }

void CBindPhoneNumberWnd::SignInAgain(const std::string& account, const std::string& loginCode) {
    if (auto notify = m_services.notify)
        notify->PostToMainWnd<MSG_MAINWND_REQUEST>(std::make_unique<stSignInHandOver>(account, loginCode));
}
