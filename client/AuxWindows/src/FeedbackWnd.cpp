#include "AuxWindows/SmallDialogs.h"

#include "AuxWindowsLogic/SmallDialogs.h"
#include "dui/SelfDeletingWindow.h"
#include "utilix_ui/MessageBox.h"

using namespace DuiLib;

namespace {

constexpr DWORD kPlaceholderColor = 0xFFBBBBBB;
constexpr DWORD kTextColor = 0xFF333333;

void SetTextColor(CRichEditUI* edit, DWORD color) {
    TCharFormat cf;
    cf.dwMask = CFM_COLOR;
    cf.dwColor = color;
    edit->SetDefaultCharFormat(cf);
}

}  // namespace

CFeedbackWnd::CFeedbackWnd(Sender send)
    : WindowImplBase("VeltisFEEDBACKWND", "skin\\feedbackWnd.xml", true), m_send(std::move(send)) {}

HWND CFeedbackWnd::CreateOver(HWND parent) {
    return CreateSelfDeleting(this, parent, "意见反馈", 0x10080000, 0x00060000, 0, 0, 470, 300);
}

void CFeedbackWnd::OnFinalMessage(HWND hWnd) {
    WindowImplBase::OnFinalMessage(hWnd);
    delete this;
}

void CFeedbackWnd::InitWindow() {
    m_content = m_PaintManager.FindControl("richEditContent");
    ShowPlaceholder();
}

void CFeedbackWnd::ShowPlaceholder() {
    auto* edit = m_content ? static_cast<CRichEditUI*>(m_content->GetInterface("RichEdit")) : nullptr;
    if (edit && edit->GetText().empty()) {
        SetTextColor(edit, kPlaceholderColor);
        edit->SetText(kFeedbackPlaceholder);
    }
}

void CFeedbackWnd::Notify(TNotifyUI& msg) {
    if (msg.pSender == m_content && m_content) {
        auto* edit = static_cast<CRichEditUI*>(m_content->GetInterface("RichEdit"));
        if (msg.sType == "killfocus") {
            ShowPlaceholder();
        } else if (msg.sType == "setfocus" && edit && edit->GetText() == kFeedbackPlaceholder) {
            edit->SetText("");
            SetTextColor(edit, kTextColor);
        }
    }
    WindowImplBase::Notify(msg);
}

void CFeedbackWnd::OnClick(TNotifyUI& msg) {
    const std::string& name = msg.pSender->GetName();
    if (name == "miniBtn") {
        SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
        return;
    }
    if (name == "closeBtn" || name == "cancelBtn") {
        Close(1);
        return;
    }
    if (name == "sendBtn") {
        std::string text = m_content ? m_content->GetText() : std::string();
        if (MaySendFeedback(text)) {
            if (m_send)
                m_send(text);
            Close(1);
        } else {
            NimbrelMessageBox("请先输入内容", GetActiveWindow(), "提示", 0);
        }
        return;
    }
    WindowImplBase::OnClick(msg);
}
