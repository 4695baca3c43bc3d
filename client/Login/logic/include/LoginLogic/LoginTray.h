// What the login window's tray icon and tray menu ask of it, and the own presence the user chose
// there before signing in. Plain data; UI thread only.
#pragma once

#include "Records/UserStatus.h"
#include "win/WinDef.h"

enum class LoginTrayCommand {
    None,
    ShowInFront,   // the icon's click or double click, and the menu's "open_panel" (0xA025)
    OpenTrayMenu,  // the icon's right button
    SetStatus,     // 0xA004: the status in lParam
};

// msg with its parameters -> the command; None for what the login window does not act on (the
// menu's sign-out has nobody to sign out; its exit arrives as WM_CLOSE).
LoginTrayCommand LoginTrayCommandOf(UINT msg, WPARAM wParam, LPARAM lParam);

// The presence the sign-in starts with. The main window is told once it has opened; a new
// connection starts online, so online needs no telling.
class CSignInStatus {
public:
    // False (and nothing kept) for a value that is not a status.
    bool Choose(LPARAM status);
    int Status() const { return m_status; }
    bool NeedsTelling() const { return m_status != UserStatus::Online; }

private:
    int m_status = UserStatus::Online;
};
