#include "Account/RegisterWnd.h"

#include "Account/AccountWndParts.h"
#include "Common/ConfigMgr.h"
#include "Common/MsgDefine.h"
#include "Services/ClientWindows.h"

using namespace DuiLib;

namespace {

struct RegisterControl {
    RegisterField field;
    const char* edit;
    const char* marker;
    const char* placeholder;
    bool password;
};

constexpr RegisterControl kControls[] = {
    {RegisterField::Number, "RGT_phoneNumEdt", "RGT_phoneNumOpt", kNumberPlaceholder, false},
    {RegisterField::Code, "RGT_verfCodeEdt", "RGT_verfCodeOpt", kCodePlaceholder, false},
    {RegisterField::Password, "RGT_setPswEdt", "RGT_setPswOpt", kPasswordPlaceholder, true},
    {RegisterField::Repeat, "RGT_confirmPswEdt", "RGT_confirmPswOpt", kRepeatPlaceholder, true},
};

const RegisterControl& ControlOf(RegisterField field) {
    for (const RegisterControl& c : kControls)
        if (c.field == field)
            return c;
    return kControls[0];
}

}  // namespace

std::string ProductSiteSetting() {
    std::string site;
    if (IConfigMgr* config = GetConfigMgr())
        config->ReadString("ProductSite", site, "Web");
    if (site.empty())
        return kDefaultProductSite;
    return site.back() == '/' ? site : site + "/";
}

CRegisterWnd::CRegisterWnd(const ClientServices& services)
    : CAccountFormWnd(kRegisterWndClass, "skin\\registerWnd.xml", services.notify),
      m_services(services),
      m_flow(*services.account, *this, ProductSiteSetting()) {}

CRegisterWnd* CRegisterWnd::Create(HWND parent, const ClientServices& services) {
    if (!services.account)
        return nullptr;
    auto* wnd = new CRegisterWnd(services);
    return CreateOver(wnd, parent, kRegisterCaption) ? wnd : nullptr;
}

void CRegisterWnd::ShowModalOver(HWND parent, const ClientServices& services) {
    if (CRegisterWnd* wnd = Create(parent, services))
        wnd->ShowModal();
}

void CRegisterWnd::InitWindow() {
    CAccountFormWnd::InitWindow();
    // the edits that show their placeholder (the focused one was emptied already)
    for (const RegisterControl& c : kControls)
        if (auto* edit = static_cast<CEditUI*>(m_PaintManager.FindControl(c.edit));
            edit && edit->GetText() == c.placeholder)
            edit->SetTextColor(kPlaceholderTextColor);
}

void CRegisterWnd::Notify(TNotifyUI& msg) {
    for (const RegisterControl& c : kControls) {
        if (!msg.pSender || msg.pSender->GetName() != c.edit)
            continue;
        if (msg.sType == "setfocus")
            ClearPlaceholder(msg.pSender, c.placeholder, c.password);
        else if (msg.sType == "killfocus")
            RestorePlaceholder(msg.pSender, c.placeholder, c.password);
    }
    WindowImplBase::Notify(msg);
}

void CRegisterWnd::OnClick(TNotifyUI& msg) {
    const std::string& name = msg.pSender->GetName();
    if (name == "RGT_getVerfCodeBtn")
        m_flow.OnGetCode();
    else if (name == "RGT_submitBtn")
        m_flow.OnSubmit();
    else if (name == "RGT_prvtProtBtn")
        m_flow.OnPrivacy();
    else if (name == "RGT_agreementUseBtn")
        m_flow.OnTerms();
    else
        WindowImplBase::OnClick(msg);
}

LRESULT CRegisterWnd::HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM, BOOL& bHandled) {
    bHandled = TRUE;
    switch (uMsg) {
    case MSG_USER_NAME_RESULT: m_flow.OnNumberLookup(wParam == 1); break;
    case MSG_PASSWORD_RESULT: m_flow.OnCodeConfirmed(wParam == 1); break;
    case MSG_REGISTRATION_RESULT: m_flow.OnAccountCreated(wParam == 1); break;
    case MSG_SERVICE_UNREACHABLE: m_flow.OnServiceUnreachable(); break;
    case WM_TIMER:
        if (wParam == kCountdownTimer)
            m_flow.OnCountdownTick();
        else
            bHandled = FALSE;
        break;
    default: bHandled = FALSE;
    }
    return 0;
}

std::string CRegisterWnd::Text(RegisterField field) {
    CControlUI* edit = m_PaintManager.FindControl(ControlOf(field).edit);
    return edit ? edit->GetText() : std::string();
}

void CRegisterWnd::ShowError(const std::string& text) {
    if (CControlUI* label = m_PaintManager.FindControl("RGT_errorTipsLab"))
        label->SetText(text);
}

void CRegisterWnd::SetMarker(RegisterField field, bool error) {
    if (auto* marker = static_cast<COptionUI*>(m_PaintManager.FindControl(ControlOf(field).marker))) {
        marker->SetVisible(true);
        marker->Selected(error, false);
    }
}

void CRegisterWnd::SetCodeButton(bool enabled, const std::string& text) {
    if (CControlUI* button = m_PaintManager.FindControl("RGT_getVerfCodeBtn")) {
        button->SetEnabled(enabled);
        button->SetText(text);
    }
}

void CRegisterWnd::SetCountdownTimer(bool on) { SetWindowTimer(kCountdownTimer, kCountdownTickMs, on); }

void CRegisterWnd::ShowDialog(const std::string& text, const std::string& caption, int kind) {
    ShowDialogBox(text, caption, kind);
}

void CRegisterWnd::OpenPage(const std::string& url) {
    if (m_services.windows)
        m_services.windows->OpenPage(url);
}

void CRegisterWnd::Finish() { ::PostMessage(m_hWnd, WM_CLOSE, 0, 0); }
