#include "AuxWindows/MenuOpener.h"

#include "AuxWindows/Menus.h"

void CMenuOpener::OpenMenu(ClientMenu menu, HWND owner, int x, int y) {
    CMenuWnd* wnd = nullptr;
    switch (menu) {
    case ClientMenu::Tray: wnd = new CTrayMenu(owner); break;
    case ClientMenu::UserStatus: wnd = new CUserStatusMenu(owner); break;
    case ClientMenu::Main: wnd = new CMainMenu(owner); break;
    }
    if (wnd)
        wnd->ShowAt(x, y);
}
