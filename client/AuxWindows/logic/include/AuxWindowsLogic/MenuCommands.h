// The command table of the popup menus: which item of which menu, on which notification, posts
// which message to the menu's owner. A menu window looks its choice up here and adds the payload
// only it holds (a text, a control, a record).
#pragma once

#include <string>

#include "win/WinDef.h"

enum class MenuKind {
    UserStatus,
    Tray,
    MsgRem,
    SendFail,
    PicRButton,
    InputEdtPaste,
    TextRB,
    RichTextRecall,
    SessionRButton,
    MucMemAt,
    MucMemList,
    SendMsg,
    PlusSign,
    Main,
    SendFile,
    RichTextTransmit,
    FileBubble,
};

// What the posted message carries besides the fixed values of the row.
enum class MenuArg {
    None,        // wParam and lParam as in the row
    Text,        // wParam: a heap text the menu holds (message id, picture path, member id)
    Control,     // lParam: the control the menu was opened on (owned by the owner's window)
    Index,       // wParam: the list's current selection
    IndexText,   // the selection and the menu's text together
    RoomMember,  // the room and the member together
    Recall,      // the recall check runs first; the menu stays open
};

struct stMenuCommand {
    UINT msg = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    MenuArg arg = MenuArg::None;
    bool closeFirst = false;  // the menu closes before it posts
    bool found = false;
};

// notify: "itemclick", "itemselect" or "click"; item: the control's name (for "itemselect" the
// list's name). A choice no row names gives found == false: nothing is posted.
stMenuCommand FindMenuCommand(MenuKind menu, const std::string& item, const std::string& notify);

// The window class and skin of each menu.
const char* MenuWindowClass(MenuKind menu);
const char* MenuSkin(MenuKind menu);
