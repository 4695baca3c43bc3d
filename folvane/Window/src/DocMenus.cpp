#include "folvane/window/DocMenus.h"

#include "folvane/windowlogic/DocWndRules.h"

using namespace DuiLib;

CMoreMenu::CMoreMenu(const std::string& skin, HWND owner, CControlUI* fileItem)
    : CNmMenu(skin, owner), m_fileItem(fileItem) {}

void CMoreMenu::Notify(TNotifyUI& msg) {
    const std::string sender = msg.pSender ? msg.pSender->GetName() : std::string();
    if (msg.sType == DUI_MSGTYPE_ITEMSELECT &&
        (sender == "MoreMenu_Received" || sender == "MoreMenu_Cloud")) {
        auto* list = static_cast<CListUI*>(msg.pSender->GetInterface("List"));
        CControlUI* item = list ? list->GetItemAt(list->GetCurSel()) : nullptr;
        if (!item)
            return;
        if (const unsigned command = FolvaneWndLogic::MoreMenuCommandOf(item->GetName()))
            PostToOwner(FolvaneWndLogic::kDocCommandMsg, command, reinterpret_cast<LPARAM>(m_fileItem));
        Close(1);
    }
    CNmMenu::Notify(msg);
}

COrderMenu::COrderMenu(HWND owner, int order)
    : CNmMenu("skin\\FolvaneOrderMenu.xml", owner), m_order(order) {}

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
                PostToOwner(FolvaneWndLogic::kDocCommandMsg, command, 0);
            Close(1);
            return;
        }
    }
    CNmMenu::Notify(msg);
}
