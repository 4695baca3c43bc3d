/*
 * Shows an arrow tooltip built from three windows: the arrow frame, a shadow and an inner text
 * window. The frame creates the other two while handling its own WM_CREATE and passes moves,
 * resizes, showing, enabling and closing on to them. It takes the focus when shown, closes when it
 * loses it, and deletes itself after its last message, which frees the text window as well.
 */
#include "AuxWindows/SmallDialogs.h"

#include "AuxWindowsLogic/SmallDialogs.h"
#include "dui/SelfDeletingWindow.h"

using namespace DuiLib;

namespace {

constexpr DWORD kShadowStyle = 0xD6C80000;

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
            // The base class sets up the frame first, since both companions are created with its
            // handle as parent.
            LRESULT r = WindowImplBase::HandleMessage(uMsg, wParam, lParam);
            m_shadow->Create(GetHWND(), "notice", kShadowStyle, 0);
            m_inner.Create(GetHWND(), "notice", kShadowStyle, 0);
            return r;
        }
        case WM_MOVE:
        case WM_SIZE: Place(); break;
        // The companions are shown without activation. If one took the focus, the frame would get
        // OnKillFocus and close at once.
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
            // A handled close ends here, with both companions still open.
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
        // Not marked as handled, so the normal focus processing still follows.
        bHandled = FALSE;
        return 0;
    }
    void OnFinalMessage(HWND hWnd) override {
        WindowImplBase::OnFinalMessage(hWnd);
        // Objects of this class must come from new, and nothing may touch the members after this
        // line.
        delete this;
    }

private:
    // The body is below the 7-pixel arrow: the shadow 3 pixels larger, the text 1 pixel smaller.
    void Place() {
        // For a frame of 200 x 57 at (100, 100) the body starts at y 107. The shadow gets (97,
        // 104) with 206 x 56, and the text (101, 108) with 198 x 48. The IsWindow checks skip a
        // companion that is not there.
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

// Takes x and y in client coordinates of parent and returns the tooltip's handle, or null if
// creation fails. The handle goes stale once the tooltip loses the focus.
HWND ShowArrowTooltip(HWND parent, int x, int y, const std::string& text) {
    auto* tip = new CArrowTooltipWnd(text);
    HWND h = CreateSelfDeleting(tip, parent, "tooltip", 0x00040000, 0x00000080);
    if (!h)
        return nullptr;
    POINT pt{x, y};
    ClientToScreen(parent, &pt);
    // SWP_NOSIZE makes the two zeros count for nothing, so the skin's size stays.
    SetWindowPos(h, nullptr, pt.x, pt.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    tip->ShowWindow(true, true);
    return h;
}
