// The common popup menus a window shows without making them (the common windows make them): the
// main window's tray, own-status and main menus. The program hands the opener to the window;
// UI thread only.
#pragma once

#include "win/WinDef.h"

enum class ClientMenu { Tray, UserStatus, Main };

class IMenuOpener {
public:
    virtual ~IMenuOpener() = default;
    // Shows the menu with its top-left corner at the screen point; its commands are posted to owner.
    virtual void OpenMenu(ClientMenu menu, HWND owner, int x, int y) = 0;
};
