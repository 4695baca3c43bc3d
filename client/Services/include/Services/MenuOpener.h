// The common popup menus and cards a window shows without making them (the common windows make
// them): the main window's tray, own-status and main menus, the chat page's send-file menu, the
// session menu, a member's card and the menus of a chat page's message. The program hands the
// opener to the window; UI thread only.
#pragma once

#include <string>

#include "Records/MenuRecords.h"
#include "win/WinDef.h"

namespace DuiLib {
class CControlUI;
}

// MainWithTrayRows: the main menu with the tray menu's rows, for a desktop without a tray.
enum class ClientMenu { Tray, UserStatus, Main, MainWithTrayRows, SendFile, SendKey };

// The menus of a message on a chat page.
enum class MessageMenu {
    SendFail,  // resend or delete a message that did not go
    Picture,   // save or copy a picture of the message; recall
    Text,      // copy or select the bubble's text; recall
    Recall,    // recall only (cards)
};

// What the message menu acts on.
struct stMessageMenuRequest {
    MessageMenu menu = MessageMenu::Text;
    std::string messageId;                      // the failed message's id
    std::string picturePath;                    // the picture's local file
    DuiLib::CControlUI* textControl = nullptr;  // the bubble's text, a control of the owner's window
    stMenuMsgInfo message;                      // the message a recall names
    bool recallable = false;                    // without it the recall row is not offered
};

class IMenuOpener {
public:
    virtual ~IMenuOpener() = default;
    // Shows the menu with its top-left corner at the screen point; its commands are posted to owner.
    virtual void OpenMenu(ClientMenu menu, HWND owner, int x, int y) = 0;
    // The session list's menu for one session: pinned shows "unpin", service the service account's
    // entries.
    virtual void OpenSessionMenu(HWND owner, int x, int y, bool pinned, bool service) = 0;
    // The card of a member (user part of the JID); self when it is the user's own.
    virtual void ShowMemberCard(const std::string& userId, bool self) = 0;
    // A message's menu at the screen point; its commands are posted to owner.
    virtual void OpenMessageMenu(HWND owner, int x, int y, const stMessageMenuRequest& request) = 0;
};
