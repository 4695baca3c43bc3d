// The friend list's right-button menu ("skin\FriendsMenu.xml"): send a message, call, remove the
// friend; the assistant's row offers only the message. A choice is posted to the owner as 0xA090
// (lParam 0, 1, 2). The menu frees itself when it closes. UI thread.
#pragma once

#include "nmmenu/NmMenu.h"

class CFriendListMenu : public CNmMenu {
public:
    CFriendListMenu(HWND owner, bool assistant);

    // Opens a menu at the screen point, sized for the row.
    static CFriendListMenu* Open(HWND owner, bool assistant, int x, int y);

protected:
    void InitWindow() override;
    void Notify(DuiLib::TNotifyUI& msg) override;

private:
    bool m_assistant;
};
