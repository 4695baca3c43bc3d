/*
 * Maps window messages from the tray icon and its menu to login window commands: the mouse message
 * in lParam decides for icon callbacks, and whatever has no mapping becomes None.
 */
#include "LoginLogic/LoginTray.h"

#include "Common/MsgDefine.h"
#include "win/WinUser.h"

LoginTrayCommand LoginTrayCommandOf(UINT msg, WPARAM, LPARAM lParam) {
    switch (msg) {
    case MSG_TRAY_CALLBACK:
        if (lParam == WM_LBUTTONUP || lParam == WM_LBUTTONDBLCLK)
            return LoginTrayCommand::ShowInFront;
        if (lParam == WM_RBUTTONUP)
            return LoginTrayCommand::OpenTrayMenu;
        return LoginTrayCommand::None;
    case MSG_MENU_SHOW_MAINWND: return LoginTrayCommand::ShowInFront;
    case MSG_USER_STATUS_CHANGE: return LoginTrayCommand::SetStatus;
    default: return LoginTrayCommand::None;
    }
}
