#include "AuxWindows/MenuOpener.h"

#include "AuxWindows/Menus.h"
#include "AuxWindows/PersonalInfoWndMgr.h"

void CMenuOpener::OpenMenu(ClientMenu menu, HWND owner, int x, int y) {
    CMenuWnd* wnd = nullptr;
    switch (menu) {
    case ClientMenu::Tray: wnd = new CTrayMenu(owner); break;
    case ClientMenu::UserStatus: wnd = new CUserStatusMenu(owner); break;
    case ClientMenu::Main: wnd = new CMainMenu(owner); break;
    case ClientMenu::MainWithTrayRows: wnd = new CMainMenu(owner, true); break;
    case ClientMenu::SendFile: wnd = new CSendFileMenu(owner); break;
    case ClientMenu::SendKey: wnd = new CSendMsgMenu(owner); break;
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

void CMenuOpener::OpenMessageMenu(HWND owner, int x, int y, const stMessageMenuRequest& request) {
    CMenuWnd* wnd = nullptr;
    switch (request.menu) {
    case MessageMenu::SendFail: wnd = new CMenuSendFail(owner, request.messageId); break;
    case MessageMenu::Picture:
        wnd = new CPicRButtonMenu(owner, request.picturePath);
        wnd->SetMsgInfo(request.message, request.recallable);
        break;
    case MessageMenu::Text:
        wnd = new CTextRBWnd(owner, request.textControl);
        wnd->SetMsgInfo(request.message, request.recallable);
        break;
    case MessageMenu::Recall:
        if (!request.recallable)
            return;
        wnd = new CRichTextMsgRecallMenu(owner, request.message);
        break;
    }
    wnd->ShowAt(x, y);
}
