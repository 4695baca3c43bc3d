#include "Wiring/MenuOpeners.h"

#include "AuxWindows/Calendar.h"
#include "AuxWindows/Menus.h"
#include "Services/CallService.h"
#include "Services/ClientServices.h"
#include "win/WinUser.h"

void CMenuOpeners::OpenMenu(ClientMenu menu, HWND owner, int x, int y) {
    CMenuWnd* wnd = nullptr;
    switch (menu) {
    case ClientMenu::Tray: wnd = new CTrayMenu(owner); break;
    case ClientMenu::UserStatus: wnd = new CUserStatusMenu(owner); break;
    case ClientMenu::Main: wnd = new CMainMenu(owner); break;
    case ClientMenu::MainWithTrayRows: wnd = new CMainMenu(owner, true); break;
    case ClientMenu::SendFile: wnd = new CSendFileMenu(owner); break;
    case ClientMenu::SendKey: wnd = new CSendMsgMenu(owner); break;
    case ClientMenu::PlusSign: wnd = new CPlusSignMenu(owner); break;
    }
    if (wnd) {
        wnd->SetServices(m_services);
        wnd->ShowAt(x, y);
    }
}

void CMenuOpeners::OpenSessionMenu(HWND owner, int x, int y, bool pinned, bool service) {
    auto* wnd = new CSessionMouseRButtonMenu(owner, pinned, false, service);
    wnd->SetServices(m_services);
    wnd->ShowAt(x, y);
}

void CMenuOpeners::OpenMessageMenu(HWND owner, int x, int y, const stMessageMenuRequest& request) {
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
    case MessageMenu::Forward: wnd = new CRichTextTransmitMenu(owner, request.forwarded); break;
    case MessageMenu::File:
        wnd = new CFileBubbleMenu(owner, request.messageId, request.fileActions);
        wnd->SetMsgInfo(request.message, request.recallable);
        break;
    }
    wnd->SetServices(m_services);
    wnd->ShowAt(x, y);
}

void CMenuOpeners::OpenHistoryCalendar(HWND owner, const std::string& conversation, int year, int month,
                                       int day, int category, const std::string& search) {
    SYSTEMTIME date{};
    date.wYear = static_cast<WORD>(year);
    date.wMonth = static_cast<WORD>(month);
    date.wDay = static_cast<WORD>(day);
    IChatService* chat = m_services ? m_services->chat : nullptr;
    auto* calendar = new CCalendar(owner, chat, conversation, date, category, search);
    // below the owner's pointer, as the calendar button was clicked
    POINT at{};
    GetCursorPos(&at);
    calendar->ShowAt(at.x, at.y);
}

void CMenuOpeners::OpenCallDetails(HWND owner, int x, int y, const std::string& name,
                                   const std::string& number, const std::string& avatar, bool below) {
    ICallService* calls = m_services ? m_services->calls : nullptr;
    auto* popup = new CCallLogListMenu(
        [calls](const std::string& n, const std::string& last) {
            if (calls)
                calls->QueryCallDetails(n, last);
        },
        name, number, avatar, below, m_services ? m_services->notify : nullptr);
    if (!popup->Create(owner, "CallMenu", 0x00040000, WS_EX_TOOLWINDOW)) {
        delete popup;
        return;
    }
    ::SetWindowPos(popup->GetHWND(), nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    popup->ShowWindow(true, true);
}
