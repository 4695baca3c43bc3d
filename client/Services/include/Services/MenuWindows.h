// The menus and popups a window opens at a screen point (client/AuxWindows makes them). UI thread.
#pragma once

#include <string>
#include <vector>

#include "Records/MenuRecords.h"
#include "win/WinDef.h"

namespace DuiLib {
class CControlUI;
}

// MainWithTrayRows: the main menu with the tray menu's rows, for a desktop without a tray.
// PlusSign: the main window's "+" menu (a group chat, a contact, organisations, a meeting, a notice,
// a school).
enum class ClientMenu { Tray, UserStatus, Main, MainWithTrayRows, SendFile, SendKey, PlusSign };

// The menus of a message on a chat page.
enum class MessageMenu {
    SendFail,  // resend or delete a message that did not go
    Picture,   // save or copy a picture of the message; recall
    Text,      // copy or select the bubble's text; recall
    Recall,    // recall only (cards)
    File,      // a file bubble's actions (those its bubble offers); recall
    Forward,   // a card's forward menu: to contacts, to the moments feed
};

// What the message menu acts on.
struct stMessageMenuRequest {
    MessageMenu menu = MessageMenu::Text;
    std::string messageId;                      // the failed message's id
    std::string picturePath;                    // the picture's local file
    DuiLib::CControlUI* textControl = nullptr;  // the bubble's text, a control of the owner's window
    stMenuMsgInfo message;                      // the message a recall names
    bool recallable = false;                    // without it the recall row is not offered
    std::string forwarded;                      // the card's body the forward menu carries
    std::vector<int> fileActions;               // File: the rows offered (FileMenuAction)
};

class IMenuOpeners {
public:
    virtual ~IMenuOpeners() = default;
    // Shows the menu with its top-left corner at the screen point; its commands are posted to owner.
    virtual void OpenMenu(ClientMenu menu, HWND owner, int x, int y) = 0;
    // The session list's menu for one session: pinned shows "unpin", service the service account's
    // entries.
    virtual void OpenSessionMenu(HWND owner, int x, int y, bool pinned, bool service) = 0;
    // A message's menu at the screen point; its commands are posted to owner.
    virtual void OpenMessageMenu(HWND owner, int x, int y, const stMessageMenuRequest& request) = 0;
    // The history calendar of a conversation over owner, on the date (year, month, day) with the
    // history panel's category and search text; the chosen date reaches owner as 0x9060.
    virtual void OpenHistoryCalendar(HWND owner, const std::string& conversation, int year, int month,
                                     int day, int category, const std::string& search) = 0;
    // The popup of the calls with a number (its name, number and avatar attribute) at the screen
    // point, owned by owner; below: it lies under the button (its arrow points up). It lists the
    // pages of MSG_CALL_RECORDS and asks the later ones itself.
    virtual void OpenCallDetails(HWND owner, int x, int y, const std::string& name, const std::string& number,
                                 const std::string& avatar, bool below) = 0;
};
