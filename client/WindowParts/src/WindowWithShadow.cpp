#include "WindowParts/WindowWithShadow.h"

using namespace DuiLib;

CWindowWithShadow::CWindowWithShadow(const std::string& className, const std::string& skin, bool flag)
    : WindowImplBase(className, skin, flag) {}

LRESULT CWindowWithShadow::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    LRESULT r = WindowImplBase::HandleMessage(uMsg, wParam, lParam);
    if (uMsg == WM_CREATE && !m_shadow) {
        // on the window's own rectangle: the skin draws the shadow inside it
        m_shadow = std::make_shared<CShadowWnd>(0, 0, "skin\\shadowWnd.xml");
        m_shadow->Attach(GetHWND());
    }
    return r;
}
