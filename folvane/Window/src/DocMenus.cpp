#include "folvane/window/DocMenus.h"

#include "folvane/windowlogic/DocWndRules.h"

using namespace DuiLib;

CMoreMenu::CMoreMenu(const std::string& skin, HWND owner, CControlUI* fileItem)
    : WindowImplBase("VeltisVTGuiFrame", skin, true), m_owner(owner), m_fileItem(fileItem) {}

namespace {

HWND ShowDocMenuAt(WindowImplBase& menu, HWND owner, int x, int y) {
    HWND h = menu.Create(owner, "NmMenu", 0x00040000 /* WS_THICKFRAME */, 0x00000080 /* WS_EX_TOOLWINDOW */);
    if (!h)
        return nullptr;
    RECT rc{};
    GetWindowRect(h, &rc);
    SetWindowPos(h, nullptr, x, y, rc.right - rc.left, rc.bottom - rc.top, SWP_NOZORDER | SWP_NOACTIVATE);
    menu.ShowWindow(true, true);
    return h;
}

}  // namespace

HWND CMoreMenu::ShowAt(int x, int y) { return ShowDocMenuAt(*this, m_owner, x, y); }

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

COrderMenu::COrderMenu(HWND owner, int order)
    : WindowImplBase("VeltisVTGuiFrame", "skin\\FolvaneOrderMenu.xml", true),
      m_owner(owner),
      m_order(order) {}

HWND COrderMenu::ShowAt(int x, int y) { return ShowDocMenuAt(*this, m_owner, x, y); }

void COrderMenu::InitWindow() {
    const FolvaneWndLogic::OrderMenuIcons icons = FolvaneWndLogic::OrderMenuIconsFor(m_order);
    const std::pair<const char*, const std::string*> items[] = {{"orderbytime", &icons.time},
                                                                {"orderbysize", &icons.size}};
    for (const auto& [name, image] : items) {
        CControlUI* item = m_PaintManager.FindControl(name);
        auto* box = item ? static_cast<CContainerUI*>(item->GetInterface("Container")) : nullptr;
        if (CControlUI* icon = box ? box->FindSubControl("icon") : nullptr)
            icon->SetBkImage(*image);
    }
}

void COrderMenu::Notify(TNotifyUI& msg) {
    if (msg.sType == DUI_MSGTYPE_ITEMSELECT && msg.pSender) {
        auto* list = static_cast<CListUI*>(msg.pSender->GetInterface("List"));
        CControlUI* item = list ? list->GetItemAt(list->GetCurSel()) : nullptr;
        if (item) {
            if (const unsigned command = FolvaneWndLogic::OrderMenuCommandOf(item->GetName()))
                ::PostMessage(m_owner, FolvaneWndLogic::kDocCommandMsg, command, 0);
            Close(1);
            return;
        }
    }
    WindowImplBase::Notify(msg);
}

LRESULT COrderMenu::OnKillFocus(UINT, WPARAM, LPARAM, BOOL& bHandled) {
    Close(1);
    bHandled = FALSE;
    return 0;
}

void COrderMenu::OnFinalMessage(HWND hwnd) {
    WindowImplBase::OnFinalMessage(hwnd);
    delete this;
}
