#include "Account/VertifyWnd.h"

#include "Account/AccountWndParts.h"
#include "Common/ConfigMgr.h"
#include "Common/MsgPayloads.h"

using namespace DuiLib;

namespace {

struct FieldControl {
    ResetField field;
    const char* name;
    const char* placeholder;
    bool password;
};

constexpr FieldControl kFields[] = {
    {ResetField::Number, "phoneNum", kNumberPlaceholder, false},
    {ResetField::Code, "code", kCodePlaceholder, false},
    {ResetField::NewPassword, "newPassword", kNewPasswordPlaceholder, true},
    {ResetField::Repeat, "confirmPassword", kRepeatPasswordPlaceholder, true},
};

}  // namespace

CVertifyWnd::CVertifyWnd(const ClientServices& services)
    : CAccountFormWnd(kVertifyWndClass, "skin\\VertifyWnd.xml", services.notify),
      m_flow(*services.account, *this, GetConfigMgr()) {}

CVertifyWnd* CVertifyWnd::Create(HWND parent, const ClientServices& services) {
    if (!services.account)
        return nullptr;
    auto* wnd = new CVertifyWnd(services);
    return CreateOver(wnd, parent, kVertifyCaption) ? wnd : nullptr;
}

void CVertifyWnd::ShowModalOver(HWND parent, const ClientServices& services) {
    if (CVertifyWnd* wnd = Create(parent, services))
        wnd->ShowModal();
}

void CVertifyWnd::InitWindow() {
    CAccountFormWnd::InitWindow();
    m_flow.Start();
}

CControlUI* CVertifyWnd::Edit(ResetField field) {
    for (const FieldControl& f : kFields)
        if (f.field == field)
            return m_PaintManager.FindControl(f.name);
    return nullptr;
}

void CVertifyWnd::Notify(TNotifyUI& msg) {
    for (const FieldControl& f : kFields) {
        if (!msg.pSender || msg.pSender->GetName() != f.name)
            continue;
        if (msg.sType == "setfocus")
            ClearPlaceholder(msg.pSender, f.placeholder, f.password);
        else if (msg.sType == "killfocus")
            RestorePlaceholder(msg.pSender, f.placeholder, f.password);
    }
    WindowImplBase::Notify(msg);
}

void CVertifyWnd::OnClick(TNotifyUI& msg) {
    const std::string& name = msg.pSender->GetName();
    if (name == "getCode")
        m_flow.OnGetCode();
    else if (name == "btnSubmitVerifyCode")
        m_flow.OnSubmitCode();
    else if (name == "btnSubmitModifyPwd")
        m_flow.OnSubmitPassword();
    else if (name == "backBtn")
        ::PostMessage(m_hWnd, WM_CLOSE, 0, 0);
    else
        WindowImplBase::OnClick(msg);
}

LRESULT CVertifyWnd::HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
    bHandled = TRUE;
    switch (uMsg) {
    case MSG_USER_NAME_RESULT: m_flow.OnNumberLookup(wParam == 1); break;
    case MSG_REGISTER_RESULT: m_flow.OnCodeSent(wParam == 1, static_cast<long>(lParam)); break;
    case MSG_PASSWORD_RESULT: m_flow.OnCodeConfirmed(wParam == 1); break;
    case MSG_VERIFY_USER_NAME:
        if (std::unique_ptr<std::string> name = TakeMessagePayload<MSG_VERIFY_USER_NAME>(wParam))
            m_flow.OnAccountName(*name);
        break;
    case MSG_MOBILE_BIND_RESULT:
        if (std::unique_ptr<stServiceResult> result = TakeMessagePayload<MSG_MOBILE_BIND_RESULT>(wParam))
            m_flow.OnPasswordChanged(result->ok);
        break;
    case MSG_SERVICE_UNREACHABLE: m_flow.OnServiceUnreachable(static_cast<int>(wParam)); break;
    case WM_TIMER:
        if (wParam == kCountdownTimer) {
            m_flow.OnCountdownTick();
        } else if (wParam == kCloseTimer) {
            ::KillTimer(m_hWnd, kCloseTimer);
            ::PostMessage(m_hWnd, WM_CLOSE, 0, 0);
        } else {
            bHandled = FALSE;
        }
        break;
    default: bHandled = FALSE;
    }
    return 0;
}

std::string CVertifyWnd::Text(ResetField field) {
    CControlUI* edit = Edit(field);
    return edit ? edit->GetText() : std::string();
}

void CVertifyWnd::ShowError(const std::string& text) {
    if (CControlUI* label = m_PaintManager.FindControl("errorTip_forgetPwd"))
        label->SetText(text);
}

void CVertifyWnd::Focus(ResetField field) {
    if (CControlUI* edit = Edit(field))
        edit->SetFocus();
}

void CVertifyWnd::ClearNumber() {
    if (CControlUI* edit = Edit(ResetField::Number))
        edit->SetText(std::string());
}

void CVertifyWnd::SetCodeButton(const stCodeButton& button) {
    auto* control = static_cast<CButtonUI*>(m_PaintManager.FindControl("getCode"));
    if (!control)
        return;
    control->SetEnabled(button.enabled);
    control->SetAttribute("align", button.centred ? "center" : "top");
    if (!button.centred)
        control->SetTextPadding(RECT{3, button.paddingTop, 0, 0});
    control->SetText(button.text);
}

void CVertifyWnd::SetCountdownTimer(bool on) { SetWindowTimer(kCountdownTimer, kCountdownTickMs, on); }

void CVertifyWnd::ShowPage(int page, const std::string& title) {
    if (auto* tab = static_cast<CTabLayoutUI*>(m_PaintManager.FindControl("forgetPswTab")))
        tab->SelectItem(page);
    if (!title.empty())
        if (CControlUI* label = m_PaintManager.FindControl("titleLabel"))
            label->SetText(title);
}

void CVertifyWnd::CloseAfterSuccess() { ::SetTimer(m_hWnd, kCloseTimer, kResetCloseDelayMs); }

void CVertifyWnd::ShowDialog(const std::string& text, const std::string& caption, int kind) {
    ShowDialogBox(text, caption, kind);
}
