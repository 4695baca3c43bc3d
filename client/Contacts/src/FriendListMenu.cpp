/*
 * Shows the context menu of the friend list and reports the chosen item to the owner window as a
 * number. Open creates and sizes the menu, InitWindow trims it for the assistant, and Notify sends
 * the choice and closes it.
 */
#include "Contacts/FriendListMenu.h"

#include "Common/MsgDefine.h"
#include "ContactsLogic/ContactLists.h"

using namespace DuiLib;

CFriendListMenu::CFriendListMenu(HWND owner, bool assistant)
    : CNmMenu("FriendListMenu", "skin\\FriendsMenu.xml", owner), m_assistant(assistant) {}

CFriendListMenu* CFriendListMenu::Open(HWND owner, bool assistant, int x, int y) {
    auto* menu = new CFriendListMenu(owner, assistant);
    HWND hwnd = menu->ShowAt(x, y);
    const stMenuSize size = FriendMenuSize(assistant);
    // Changes the size only: SWP_NOMOVE makes the 0, 0 ignored, so the position given to ShowAt
    // stays.
    SetWindowPos(hwnd, nullptr, 0, 0, size.width, size.height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return menu;
}

void CFriendListMenu::InitWindow() {
    if (!m_assistant)
        return;
    for (const char* name : {"FriendsMenu_dail", "FriendsMenu_del"})
        if (CControlUI* item = m_PaintManager.FindControl(name))
            item->SetVisible(false);
}

void CFriendListMenu::Notify(TNotifyUI& msg) {
    if (msg.sType == "itemclick" && msg.pSender) {
        const std::string name = msg.pSender->GetName();
        // The position is the command number sent to the owner, so FriendsMenu_del arrives as 2.
        // Reordering this array changes what the owner receives.
        const char* const items[] = {"FriendsMenu_sendMsg", "FriendsMenu_dail", "FriendsMenu_del"};
        for (LPARAM command = 0; command < 3; ++command)
            if (name == items[command])
                PostToOwner(MSG_MENU_FRIEND_LIST, 0, command);
        Close(1);
        return;
    }
    CNmMenu::Notify(msg);
}
