#include "Meeting/ScreenShareBar.h"

CScreenShareCtrlWnd* CScreenShareBar::Show(IScreenShareManager* shares, CScreenShareCtrlWnd::Ask ask) {
    if (Open())
        return nullptr;
    CScreenShareCtrlWnd* bar = CScreenShareCtrlWnd::Make(shares, std::move(ask));
    if (bar)
        m_bar = bar->GetHWND();
    return bar;
}

void CScreenShareBar::Close() {
    if (HWND bar = Open())
        ::PostMessage(bar, WM_CLOSE, 0, 0);
}

HWND CScreenShareBar::Open() const { return m_bar && ::IsWindow(m_bar) ? m_bar : nullptr; }
