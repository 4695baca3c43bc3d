// The common popup menus and cards a window shows without making them (the common windows make
// them): the main window's tray, own-status and main menus, the chat page's send-file menu, the
// session menu and a member's card. The program hands the opener to the window; UI thread only.
#pragma once

#include <string>

#include "win/WinDef.h"

enum class ClientMenu { Tray, UserStatus, Main, SendFile };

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
};
