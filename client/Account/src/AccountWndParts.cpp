#include "Account/AccountWndParts.h"

#include "Common/NotifyUI.h"
#include "dui/SelfDeletingWindow.h"
#include "utilix_ui/MessageBox.h"

using namespace DuiLib;

namespace {

CEditUI* EditOf(CControlUI* control) {
    return control ? static_cast<CEditUI*>(control->GetInterface("Edit")) : nullptr;
}

}  // namespace

void ClearPlaceholder(CControlUI* control, const std::string& placeholder, bool password) {
    CEditUI* edit = EditOf(control);
    if (!edit || edit->GetText() != placeholder)
        return;
    edit->SetText(std::string());
    edit->SetTextColor(kTypedTextColor);
    // the emptied edit still tells what goes in while it stays empty (the focused one at the start)
    edit->SetPromptText(placeholder);
    if (password)
        edit->SetPasswordMode(true);
}

void RestorePlaceholder(CControlUI* control, const std::string& placeholder, bool password) {
    CEditUI* edit = EditOf(control);
    if (!edit || !edit->GetText().empty())
        return;
    if (password)
        edit->SetPasswordMode(false);
    edit->SetTextColor(kPlaceholderTextColor);
    edit->SetText(placeholder);
}

void CAccountFormWnd::InitWindow() {
    if (CNotifyUI* notify = m_notify)
        notify->AddWnd(m_hWnd);
}

void CAccountFormWnd::OnFinalMessage(HWND hWnd) {
    if (CNotifyUI* notify = m_notify)
        notify->RemoveWnd(hWnd);
    WindowImplBase::OnFinalMessage(hWnd);
    delete this;
}

bool CAccountFormWnd::CreateOver(CAccountFormWnd* wnd, HWND parent, const std::string& caption) {
    if (!CreateSelfDeleting(wnd, parent, caption, 0x96C80000, 0x40000))
        return false;
    wnd->CenterWindow();
    return true;
}

void CAccountFormWnd::SetWindowTimer(UINT_PTR id, UINT ms, bool on) {
    if (on)
        ::SetTimer(m_hWnd, id, ms);
    else
        ::KillTimer(m_hWnd, id);
}

void CAccountFormWnd::ShowDialogBox(const std::string& text, const std::string& caption, int kind) {
    NimbrelDialogBox(text, m_hWnd, caption, static_cast<uint32_t>(kind));
}
