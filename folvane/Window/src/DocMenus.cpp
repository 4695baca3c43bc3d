#include "folvane/window/DocMenus.h"

#include "folvane/windowlogic/DocWndRules.h"

using namespace DuiLib;

CMoreMenu::CMoreMenu(const std::string& skin, HWND owner, CControlUI* fileItem)
    : WindowImplBase("VeltisVTGuiFrame", skin, true), m_owner(owner), m_fileItem(fileItem) {}

HWND CMoreMenu::ShowAt(int x, int y) {
    HWND h = Create(m_owner, "NmMenu", 0x00040000 /* WS_THICKFRAME */, 0x00000080 /* WS_EX_TOOLWINDOW */);
    if (!h)
        return nullptr;
    RECT rc{};
    GetWindowRect(h, &rc);
    SetWindowPos(h, nullptr, x, y, rc.right - rc.left, rc.bottom - rc.top, SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(true, true);
    return h;
}

void CMoreMenu::Notify(TNotifyUI& msg) {
    const std::string sender = msg.pSender ? msg.pSender->GetName() : std::string();
    if (msg.sType == DUI_MSGTYPE_ITEMSELECT &&
        (sender == "MoreMenu_Received" || sender == "MoreMenu_Cloud")) {
        auto* list = static_cast<CListUI*>(msg.pSender->GetInterface("List"));
        CControlUI* item = list ? list->GetItemAt(list->GetCurSel()) : nullptr;
        if (!item)
            return;
        if (const unsigned command = FolvaneWndLogic::MoreMenuCommandOf(item->GetName()))
            ::PostMessage(m_owner, FolvaneWndLogic::kDocCommandMsg, command,
                          reinterpret_cast<LPARAM>(m_fileItem));
        Close(1);
    }
    WindowImplBase::Notify(msg);
}

LRESULT CMoreMenu::OnKillFocus(UINT, WPARAM, LPARAM, BOOL& bHandled) {
    Close(1);
    bHandled = FALSE;
    return 0;
}

void CMoreMenu::OnFinalMessage(HWND hwnd) {
    WindowImplBase::OnFinalMessage(hwnd);
    delete this;
}
