#include "AuxWindows/MenuOpener.h"

#include "AuxWindows/Menus.h"
#include "AuxWindows/PersonalInfoWndMgr.h"

void CMenuOpener::OpenMenu(ClientMenu menu, HWND owner, int x, int y) {
    CMenuWnd* wnd = nullptr;
    switch (menu) {
    case ClientMenu::Tray: wnd = new CTrayMenu(owner); break;
    case ClientMenu::UserStatus: wnd = new CUserStatusMenu(owner); break;
    case ClientMenu::Main: wnd = new CMainMenu(owner); break;
    case ClientMenu::SendFile: wnd = new CSendFileMenu(owner); break;
    }
    if (wnd)
        wnd->ShowAt(x, y);
}

void CMenuOpener::OpenSessionMenu(HWND owner, int x, int y, bool pinned, bool service) {
    (new CSessionMouseRButtonMenu(owner, pinned, false, service))->ShowAt(x, y);
}

void CMenuOpener::ShowMemberCard(const std::string& userId, bool self) {
    CPersonalInfoWndMgr::GetInstance().ShowInfoWnd(userId, self ? 1 : 0);
}
