#include "dui/PopupWnd.h"

#include <algorithm>

#include "dui/WindowApi.h"

namespace DuiLib {

CPopupWnd::CPopupWnd(const std::string& className, const std::string& skin)
    : WindowImplBase(className, skin, true), m_sClassName(className) {}

HWND CPopupWnd::CreatePopup(HWND owner, bool noActivate) {
    DWORD ex = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | (noActivate ? WS_EX_NOACTIVATE : 0);
    return Create(owner, m_sClassName, WS_POPUP, ex);
}

RECT CPopupWnd::FitInto(RECT rc, const RECT& work) {
    LONG w = std::min(rc.right - rc.left, work.right - work.left);
    LONG h = std::min(rc.bottom - rc.top, work.bottom - work.top);
    LONG x = std::clamp(rc.left, work.left, work.right - w);
    LONG y = std::clamp(rc.top, work.top, work.bottom - h);
    return RECT{x, y, x + w, y + h};
}

void CPopupWnd::ShowAt(POINT pt) {
    RECT rc{};
    ::GetWindowRect(m_hWnd, &rc);
    RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    RECT want{pt.x, pt.y, pt.x + (rc.right - rc.left), pt.y + (rc.bottom - rc.top)};
    RECT fit = FitInto(want, work);
    UINT flags = SWP_NOZORDER | SWP_SHOWWINDOW | ((m_dwExStyle & WS_EX_NOACTIVATE) ? SWP_NOACTIVATE : 0);
    ::SetWindowPos(m_hWnd, nullptr, fit.left, fit.top, fit.right - fit.left, fit.bottom - fit.top, flags);
}

LRESULT CPopupWnd::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_ACTIVATE && wParam == 0) {
        if (m_eDeactivate == OnDeactivate::Close)
            Close(IDCANCEL);
        else if (m_eDeactivate == OnDeactivate::Hide)
            ShowWindow(false, false);
    }
    if ((uMsg == WM_KEYDOWN || uMsg == WM_KEYUP || uMsg == WM_CHAR) && m_hKeyTarget && ::IsWindow(m_hKeyTarget))
        return ::SendMessage(m_hKeyTarget, uMsg, wParam, lParam);
    return WindowImplBase::HandleMessage(uMsg, wParam, lParam);
}

}  // namespace DuiLib
