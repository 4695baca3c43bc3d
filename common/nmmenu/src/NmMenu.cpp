#include "nmmenu/NmMenu.h"

#include "dui/PopupWnd.h"
#include "nmmenu/MenuPlace.h"

using namespace DuiLib;

CNmMenu::CNmMenu(const std::string& className, const std::string& skin, HWND owner)
    : WindowImplBase(className, skin, true), m_owner(owner) {}

CNmMenu::CNmMenu(const std::string& skin, HWND owner) : CNmMenu("VeltisVTGuiFrame", skin, owner) {}

CNmMenu::~CNmMenu() = default;

HWND CNmMenu::ShowAt(int x, int y) {
    Create(m_owner, "NmMenu", kStyle, kExStyle);
    RECT rc{};
    GetWindowRect(GetHWND(), &rc);
    const POINT at{x, y};
    const RECT place = PlaceMenu(at, SIZE{rc.right - rc.left, rc.bottom - rc.top}, CPopupWnd::WorkAreaAt(at));
    SetWindowPos(GetHWND(), nullptr, place.left, place.top, place.right - place.left,
                 place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(true, true);
    return GetHWND();
}

BOOL CNmMenu::PostToOwner(UINT msg, WPARAM wParam, LPARAM lParam) {
    return ::PostMessage(m_owner, msg, wParam, lParam);
}

LRESULT CNmMenu::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    LRESULT r = WindowImplBase::HandleMessage(uMsg, wParam, lParam);
    if (uMsg == WM_CREATE && !m_shadow) {
        // the shadow follows the menu: moved, sized, shown, enabled and ended with it
        m_shadow = std::make_shared<CShadowWnd>(kShadowMargin, 0, "skin\\MenuShadow.xml");
        m_shadow->Attach(GetHWND());
    }
    return r;
}

void CNmMenu::OnFinalMessage(HWND hWnd) {
    WindowImplBase::OnFinalMessage(hWnd);
    delete this;
}

LRESULT CNmMenu::ResponseDefaultKeyEvent(WPARAM wParam) {
    if (wParam != VK_ESCAPE)
        return WindowImplBase::ResponseDefaultKeyEvent(wParam);
    Close(2);
    return TRUE;
}

LRESULT CNmMenu::OnKillFocus(UINT, WPARAM, LPARAM, BOOL& bHandled) {
    Close(1);
    bHandled = FALSE;
    return 0;
}
