#include "AuxWindows/CommonWindows.h"

#include <set>

#include "AuxWindows/Calendar.h"
#include "AuxWindows/Menus.h"
#include "AuxWindows/SmallDialogs.h"
#include "AuxWindows/ScnShotMenu.h"
#include "Common/MsgPayloads.h"
#include "Common/ProcessValues.h"
#include "dui/WindowApi.h"
#include "screenshot/ScrnCapWnd.h"
#include "Services/CallService.h"
#include "Services/ClientServices.h"
#include "win/WinUser.h"

CCommonWindows::CCommonWindows(stCommonWindowsParts parts) : m_parts(std::move(parts)) {}

CCommonWindows::~CCommonWindows() = default;

void CCommonWindows::OpenMenu(ClientMenu menu, HWND owner, int x, int y) {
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
        wnd->SetServices(m_parts.services);
        wnd->ShowAt(x, y);
    }
}

void CCommonWindows::OpenSessionMenu(HWND owner, int x, int y, bool pinned, bool service) {
    auto* wnd = new CSessionMouseRButtonMenu(owner, pinned, false, service);
    wnd->SetServices(m_parts.services);
    wnd->ShowAt(x, y);
}

void CCommonWindows::OpenMessageMenu(HWND owner, int x, int y, const stMessageMenuRequest& request) {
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
    wnd->SetServices(m_parts.services);
    wnd->ShowAt(x, y);
}

void CCommonWindows::OpenHistoryCalendar(HWND owner, const std::string& conversation, int year, int month,
                                         int day, int category, const std::string& search) {
    SYSTEMTIME date{};
    date.wYear = static_cast<WORD>(year);
    date.wMonth = static_cast<WORD>(month);
    date.wDay = static_cast<WORD>(day);
    IChatService* chat = m_parts.services ? m_parts.services->chat : nullptr;
    auto* calendar = new CCalendar(owner, chat, conversation, date, category, search);
    // below the owner's pointer, as the calendar button was clicked
    POINT at{};
    GetCursorPos(&at);
    calendar->ShowAt(at.x, at.y);
}

void CCommonWindows::OpenCallDetails(HWND owner, int x, int y, const std::string& name,
                                     const std::string& number, const std::string& avatar, bool below) {
    ICallService* calls = m_parts.services ? m_parts.services->calls : nullptr;
    auto* popup = new CCallLogListMenu(
        [calls](const std::string& n, const std::string& last) {
            if (calls)
                calls->QueryCallDetails(n, last);
        },
        name, number, avatar, below, m_parts.services ? m_parts.services->notify : nullptr);
    if (!popup->Create(owner, "CallMenu", 0x00040000, WS_EX_TOOLWINDOW)) {
        delete popup;
        return;
    }
    ::SetWindowPos(popup->GetHWND(), nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    popup->ShowWindow(true, true);
}

void CCommonWindows::StartHotKeys(HWND wnd, const std::string& userKey) {
    m_hotKeys = std::make_unique<HotKeyUI>(wnd, userKey);
}

void CCommonWindows::StopHotKeys(HWND wnd) {
    if (!m_hotKeys || m_hotKeys->Window() != wnd)
        return;
    CloseHotKeySettings();  // they point at the keys
    m_hotKeys->Unregister(GetProcessValues().screenShotHotKeyId);
    m_hotKeys->Unregister(GetProcessValues().readMsgHotKeyId);
    m_hotKeys.reset();
}

void CCommonWindows::OpenHotKeySettings(HWND wnd, int x, int y) {
    if (!m_hotKeys || m_hotKeys->Window() != wnd)
        return;
    auto* menu = new CScnShotMenu(wnd, m_hotKeys.get());
    if (HWND popup = menu->ShowAt(x, y))
        SetWindowText(popup, kScnShotMenuCaption);
}

void CCommonWindows::CloseHotKeySettings() {
    // a popup that does not go at once is passed over, not found again
    std::set<HWND> asked;
    while (HWND popup = FindWindow("VeltisSCNSHOTMENU", kScnShotMenuCaption)) {
        if (!asked.insert(popup).second)
            break;
        SendMessage(popup, WM_CLOSE, 0, 0);
    }
}

bool CCommonWindows::StartScreenshot(HWND, int delayMs, std::function<void(bool taken)> done) {
    return CScrnCapWnd::Start(std::move(done), delayMs);
}

void CCommonWindows::ShowImage(const std::vector<std::string>& list, const std::string& current) {
    if (CImageViewerWnd* open = ImageViewer()) {
        open->ShowList(list, current);
        open->CenterWindow();
        return;
    }
    auto* viewer = new CImageViewerWnd(m_parts.downloadPicture);
    viewer->ShowList(list, current);
    m_viewer.Keep(viewer, viewer->CreateViewer());
    if (!m_viewer.Get())
        return;
    viewer->CenterWindow();
}

void CCommonWindows::ShowMUCRoomInfo(HWND owner, const std::string& roomJid) {
    if (owner && !roomJid.empty())
        PostPayloadMessage<MSG_SHOW_ROOM_PAGE>(owner, std::make_unique<std::string>(roomJid));
}

CAutoEndDialog* CCommonWindows::AutoEndDialog() const {
    return m_autoEnd && IsWindow(m_autoEnd->GetHWND()) ? m_autoEnd.get() : nullptr;
}

int CCommonWindows::ConfirmAutoEnd(HWND owner, int seconds) {
    const unsigned total = static_cast<unsigned>(seconds < 0 ? 0 : seconds) * 1000u;
    if (CAutoEndDialog* open = AutoEndDialog()) {
        open->SetRemaining(total);
        return 0;
    }
    m_autoEnd = std::make_unique<CAutoEndDialog>("%us后自动结束会议？", total, 1000, 1, "提示");
    if (!m_autoEnd->Create(owner, "Veltis", 0x96C80000, 0))
        return 1;
    m_autoEnd->CenterWindow();
    return static_cast<int>(m_autoEnd->ShowModal());
}

void CCommonWindows::ShowFeedback(HWND parent) {
    if (HWND open = Feedback()) {
        BringWindowToTop(open);
        return;
    }
    auto* wnd = new CFeedbackWnd(m_parts.sendFeedback);
    m_feedback.Keep(wnd, wnd->CreateOver(parent));
    if (!m_feedback.Get())
        return;
    wnd->CenterWindow();
    wnd->ShowModal();
}
