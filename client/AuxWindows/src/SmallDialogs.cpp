#include "AuxWindows/SmallDialogs.h"

#include "AuxWindowsLogic/SmallDialogs.h"
#include "dui/SelfDeletingWindow.h"
#include "utilix_ui/MessageBox.h"

using namespace DuiLib;

namespace {

constexpr UINT kCountdownTimer = 1000;
constexpr DWORD kShadowStyle = 0xD6C80000;
constexpr DWORD kPlaceholderColor = 0xFFBBBBBB;
constexpr DWORD kTextColor = 0xFF333333;

void SetTextColor(CRichEditUI* edit, DWORD color) {
    TCharFormat cf;
    cf.dwMask = CFM_COLOR;
    cf.dwColor = color;
    edit->SetDefaultCharFormat(cf);
}

// The inner text window of the arrow tooltip.
class CTooltipWnd : public WindowImplBase {
public:
    explicit CTooltipWnd(std::string text)
        : WindowImplBase("VeltisArrowTooltip", "skin\\ArrowTooltip.xml", true), m_text(std::move(text)) {}
    void InitWindow() override {
        if (CControlUI* notice = m_PaintManager.FindControl("notice"))
            notice->SetText(m_text);
    }

private:
    std::string m_text;
};

class CArrowTooltipWnd : public WindowImplBase {
public:
    explicit CArrowTooltipWnd(const std::string& text)
        : WindowImplBase("VeltisArrowTooltipWnd", "skin\\ArrowTooltipWnd.xml", true),
          m_inner(text),
          m_shadow(std::make_shared<CShadowWnd>(0, 0, "skin\\MenuShadow.xml")) {}

protected:
    LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override {
        switch (uMsg) {
        case WM_CREATE: {
            LRESULT r = WindowImplBase::HandleMessage(uMsg, wParam, lParam);
            m_shadow->Create(GetHWND(), "notice", kShadowStyle, 0);
            m_inner.Create(GetHWND(), "notice", kShadowStyle, 0);
            return r;
        }
        case WM_MOVE:
        case WM_SIZE: Place(); break;
        case WM_SHOWWINDOW:
            ::ShowWindow(m_shadow->GetHWND(), wParam ? SW_SHOWNOACTIVATE : SW_HIDE);
            ::ShowWindow(m_inner.GetHWND(), wParam ? SW_SHOWNOACTIVATE : SW_HIDE);
            break;
        case WM_ENABLE:
            EnableWindow(m_shadow->GetHWND(), static_cast<BOOL>(wParam));
            EnableWindow(m_inner.GetHWND(), static_cast<BOOL>(wParam));
            break;
        case WM_CLOSE: {
            BOOL handled = FALSE;
            OnClose(uMsg, wParam, lParam, handled);
            if (handled)
                return 0;
            if (IsWindow(m_shadow->GetHWND()))
                m_shadow->Close(1);
            if (IsWindow(m_inner.GetHWND()))
                m_inner.Close(1);
            break;
        }
        default: break;
        }
        return WindowImplBase::HandleMessage(uMsg, wParam, lParam);
    }
    LRESULT OnKillFocus(UINT, WPARAM, LPARAM, BOOL& bHandled) override {
        Close(1);
        bHandled = FALSE;
        return 0;
    }
    void OnFinalMessage(HWND hWnd) override {
        WindowImplBase::OnFinalMessage(hWnd);
        delete this;
    }

private:
    // The body is below the 7-pixel arrow: the shadow 3 pixels larger, the text 1 pixel smaller.
    void Place() {
        RECT rc{};
        GetWindowRect(GetHWND(), &rc);
        int w = rc.right - rc.left, h = rc.bottom - rc.top;
        if (IsWindow(m_shadow->GetHWND()))
            MoveWindow(m_shadow->GetHWND(), rc.left - 3, rc.top + 4, w + 6, h - 7 + 6, TRUE);
        if (IsWindow(m_inner.GetHWND()))
            MoveWindow(m_inner.GetHWND(), rc.left + 1, rc.top + 8, w - 2, h - 7 - 2, TRUE);
    }

    CTooltipWnd m_inner;
    std::shared_ptr<CShadowWnd> m_shadow;
};

}  // namespace

CAutoEndDialog::CAutoEndDialog(std::string format, unsigned totalMs, unsigned stepMs, int showCancel,
                               std::string caption)
    : CVTGuiFrame("skin\\AutoEndDialog.xml", true),
      m_caption(std::move(caption)),
      m_format(std::move(format)),
      m_showCancel(showCancel),
      m_remaining(totalMs),
      m_step(stepMs) {}

unsigned CAutoEndDialog::Count() const {
    CControlUI* content = const_cast<CAutoEndDialog*>(this)->FindControl("content");
    return content ? static_cast<unsigned>(content->GetTag()) : 0;
}

void CAutoEndDialog::SetRemaining(unsigned ms) {
    m_remaining = ms;
    if (CControlUI* content = FindControl("content"))
        content->SetTag(CountOf(ms, m_step));
    WriteContent();
}

void CAutoEndDialog::WriteContent() {
    if (CControlUI* content = FindControl("content"))
        content->SetText(CountdownText(m_format, static_cast<unsigned>(content->GetTag())));
}

void CAutoEndDialog::InitControls() {
    if (CControlUI* caption = FindControl("caption"))
        caption->SetText(m_caption);
    CControlUI* content = FindControl("content");
    if (!content)
        return;
    content->SetTag(CountOf(m_remaining, m_step));
    if (!m_showCancel)
        if (CControlUI* cancel = FindControl("cancelbtn"))
            cancel->SetVisible(false);
    WriteContent();
    if (m_step > 0)
        m_PaintManager.SetTimer(content, kCountdownTimer, m_step);
}

void CAutoEndDialog::OnNotifyTimer(TNotifyUI& msg) {
    if (msg.pSender->GetName() != "content" || msg.wParam != kCountdownTimer)
        return;
    UINT_PTR count = msg.pSender->GetTag();
    if (count > 0)
        msg.pSender->SetTag(--count);
    WriteContent();
    if (count == 0) {
        m_PaintManager.KillTimer(msg.pSender, kCountdownTimer);
        Close(1);
    }
}

void CAutoEndDialog::OnClick(TNotifyUI& msg) {
    const std::string& name = msg.pSender->GetName();
    if (name == "cancelbtn" || name == "confirmbtn") {
        Close(name == "cancelbtn" ? 2 : 1);
        return;
    }
    CVTGuiFrame::OnClick(msg);
}

HWND ShowArrowTooltip(HWND parent, int x, int y, const std::string& text) {
    auto* tip = new CArrowTooltipWnd(text);
    HWND h = CreateSelfDeleting(tip, parent, "tooltip", 0x00040000, 0x00000080);
    if (!h)
        return nullptr;
    POINT pt{x, y};
    ClientToScreen(parent, &pt);
    SetWindowPos(h, nullptr, pt.x, pt.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    tip->ShowWindow(true, true);
    return h;
}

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
