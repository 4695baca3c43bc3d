/*
 * Asks for an organisation's code and hands a valid one back through the string the caller passed
 * in. Return in the edit and the confirm button both lead to Confirm, which either reports a bad
 * code through the tell callback and stays open, or stores the code and closes with 1. The close
 * button closes with 0 and leaves the string as it was.
 */
#include "Org/OrgMgrWnd.h"

#include "Common/MsgPayloads.h"
#include "Common/NotifyUI.h"
#include "Services/AccountService.h"
#include "Services/FileService.h"
#include "Services/OrgService.h"
#include "WindowParts/WindowHelpers.h"
#include "dui/SelfDeletingWindow.h"
#include "utilix_ui/MessageBox.h"

using namespace DuiLib;

CVerfApplyWnd::CVerfApplyWnd(std::string* code, OrgTell tell)
    : CWindowWithShadow(kVerfApplyWndClass, "skin\\VerfCodeInputWnd.xml", true),
      m_code(code),
      m_tell(std::move(tell)) {}

// The window keeps only the pointer, so the string must live until the window has closed.
CVerfApplyWnd* CVerfApplyWnd::Create(HWND parent, std::string* code, OrgTell tell) {
    auto* wnd = new CVerfApplyWnd(code, std::move(tell));
    if (!CreateSelfDeleting(wnd, parent, "填写组织验证码", 0x10CF0000, 0x40000))
        return nullptr;
    wnd->CenterWindow();
    return wnd;
}

UINT CVerfApplyWnd::ShowModalOver(HWND parent, std::string* code, OrgTell tell) {
    CVerfApplyWnd* wnd = Create(parent, code, std::move(tell));
    // A window that could not be created gives 0, the same result as the close button.
    return wnd ? wnd->ShowModal() : 0;
}

void CVerfApplyWnd::InitWindow() {
    if (CControlUI* confirm = m_PaintManager.FindControl("VFCWnd_confirmBtn"))
        confirm->SetEnabled(false);
}

void CVerfApplyWnd::OnFinalMessage(HWND hWnd) {
    CWindowWithShadow::OnFinalMessage(hWnd);
    // The object ends here, so the base must have handled the message before.
    delete this;
}

void CVerfApplyWnd::Notify(TNotifyUI& msg) {
    if (msg.pSender && msg.pSender->GetName() == "VFCWnd_modiNumEdt") {
        if (msg.sType == DUI_MSGTYPE_TEXTCHANGED) {
            // The length plays no part yet; Confirm checks it.
            if (CControlUI* confirm = m_PaintManager.FindControl("VFCWnd_confirmBtn"))
                confirm->SetEnabled(true);
            return;
        }
        if (msg.sType == DUI_MSGTYPE_RETURN) {
            Confirm();
            return;
        }
    }
    CWindowWithShadow::Notify(msg);
}

void CVerfApplyWnd::Confirm() {
    CControlUI* edit = m_PaintManager.FindControl("VFCWnd_modiNumEdt");
    const std::string code = edit ? edit->GetText() : std::string();
    if (!IsValidOrgCode(code)) {
        m_tell(m_hWnd, kBadCodeText);
        return;
    }
    if (m_code)
        *m_code = code;
    Close(1);
}

void CVerfApplyWnd::OnClick(TNotifyUI& msg) {
    const std::string& name = msg.pSender->GetName();
    if (name == "VFCWnd_confirmBtn")
        Confirm();
    else if (name == "closebtn")
        Close(0);
    else
        CWindowWithShadow::OnClick(msg);
}
