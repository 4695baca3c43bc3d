/*
 * Shows a card for a room with its avatar, name and QR code, and lets the user join. CGroupCards
 * maps a room JID to its card; Show raises an open card or creates one. InitWindow asks for the
 * room's configuration, which arrives as a message and goes to Fill. A missing avatar is
 * downloaded and set by a later message. The card deletes itself on its final message and its
 * destructor calls Forget, so the keeper must outlive its cards, and its own destructor closes
 * those still open.
 */
#include "Rooms/SelfGroupDetailWnd.h"

#include <filesystem>
#include <system_error>

#include "Common/IClientCore.h"
#include "Common/MsgDefine.h"
#include "Common/MsgPayloads.h"
#include "Common/NotifyUI.h"
#include "MemberRow.h"
#include "Records/RoomRecords.h"
#include "RoomsLogic/GroupCard.h"
#include "RoomsLogic/RoomPage.h"
#include "Services/AccountService.h"
#include "Services/ClientWindows.h"
#include "Services/FileService.h"
#include "Services/RoomService.h"
#include "WindowParts/SaveImageAs.h"
#include "WindowParts/WindowHelpers.h"
#include "dui/SelfDeletingWindow.h"
#include "utilix/Clipboard.h"
#include "utilix/QRCode.h"
#include "utilix/SysUtil.h"

using namespace DuiLib;

namespace {

constexpr DWORD kCardStyle = 0x10080000;
constexpr DWORD kCardExStyle = 0x60000;
constexpr int kCardWidth = 350;
constexpr int kCardHeight = 478;

// The error_code overload reports a file system error as false instead of throwing.
bool Exists(const std::string& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::exists(path, error);
}

}  // namespace

CGroupCards::~CGroupCards() {
    // The entry is erased before the window is destroyed, because the card's destructor calls
    // Forget on this same map. Starting from begin() each time leaves no stale iterator.
    while (!m_open.empty()) {
        CSelfGroupDetailWnd* wnd = m_open.begin()->second;
        m_open.erase(m_open.begin());
        if (wnd && ::IsWindow(wnd->GetHWND()))
            ::DestroyWindow(wnd->GetHWND());
    }
}

CSelfGroupDetailWnd* CGroupCards::Show(const std::string& roomJid, const ClientServices& services) {
    // For a room whose card is open, the services passed in are ignored and the existing card
    // keeps its own.
    if (CSelfGroupDetailWnd* open = Window(roomJid)) {
        BringWindowToFront(open->GetHWND());
        return open;
    }
    auto* wnd = new CSelfGroupDetailWnd(roomJid, services, this);
    // Registered before creation, so the entry must be taken out again if creation fails.
    m_open[roomJid] = wnd;
    if (!CreateSelfDeleting(wnd, nullptr, "群详情", kCardStyle, kCardExStyle)) {
        m_open.erase(roomJid);
        return nullptr;
    }
    ::SetWindowPos(wnd->GetHWND(), nullptr, 0, 0, kCardWidth, kCardHeight, SWP_NOMOVE | SWP_NOZORDER);
    wnd->CenterWindow();
    wnd->ShowWindow(true);
    return wnd;
}

CSelfGroupDetailWnd* CGroupCards::Window(const std::string& roomJid) const {
    auto it = m_open.find(roomJid);
    // An entry counts only while its handle is a live window.
    return it != m_open.end() && it->second && ::IsWindow(it->second->GetHWND()) ? it->second : nullptr;
}

void CGroupCards::Forget(const std::string& roomJid, const CSelfGroupDetailWnd* wnd) {
    auto it = m_open.find(roomJid);
    // Compares the pointer as well as the key, so a card cannot remove the entry of another card
    // for the same room.
    if (it != m_open.end() && it->second == wnd)
        m_open.erase(it);
}

CSelfGroupDetailWnd::CSelfGroupDetailWnd(std::string roomJid, const ClientServices& services,
                                         CGroupCards* keeper)
    : CWindowWithShadow(kSelfGroupDetailWndClass, "skin\\SelfGroupDetailWnd.xml", false),
      m_roomJid(std::move(roomJid)),
      m_services(services),
      m_keeper(keeper) {}

CSelfGroupDetailWnd::~CSelfGroupDetailWnd() {
    if (m_keeper)
        m_keeper->Forget(m_roomJid, this);
}

void CSelfGroupDetailWnd::InitWindow() {
    // Registered so that the window gets the notifier's messages; OnFinalMessage takes the handle
    // out again.
    if (auto notify = m_services.notify)
        notify->AddWnd(m_hWnd);
    if (m_services.rooms)
        m_services.rooms->QueryRoomConfig(m_roomJid, m_hWnd);
}

// The window's last message. The handle leaves the notifier and the base class finishes first,
// since no member may be touched after the delete.
void CSelfGroupDetailWnd::OnFinalMessage(HWND hWnd) {
    if (auto notify = m_services.notify)
        notify->RemoveWnd(hWnd);
    CWindowWithShadow::OnFinalMessage(hWnd);
    delete this;
}

void CSelfGroupDetailWnd::Fill(const stMUCRoomConfig& config) {
    CControlUI* avatar = m_PaintManager.FindControl("Avatar");
    // Stays empty without a file service or an avatar name, and Exists then gives false.
    const std::string stored = m_services.files && !config.avatar.empty()
                                   ? m_services.files->GetAvatarPath(config.avatar)
                                   : std::string();
    switch (CardAvatarOf(config.avatar, stored, Exists(stored))) {
    case CardAvatar::Default:
        if (avatar)
            avatar->SetAttribute("bkimage", kCardDefaultAvatar);
        break;
    case CardAvatar::File:
        if (avatar)
            avatar->SetBkImage(stored);
        break;
    // The picture stays as it is until MSG_ROOM_AVATAR_LOADED brings the downloaded file.
    case CardAvatar::Download:
        if (m_services.files)
            m_services.files->DownloadAvatar(config.roomJid, config.avatar, MSG_ROOM_AVATAR_LOADED);
        break;
    }
    // "info_not_change" is a marker and not a real subject, so the name is left blank for it.
    if (CControlUI* name = m_PaintManager.FindControl("Name"))
        name->SetText(config.subject == "info_not_change" ? std::string() : config.subject);
    // Despite its name, this control shows the fixed slogan and no count.
    if (CControlUI* slogan = m_PaintManager.FindControl("MemberCount"))
        slogan->SetText(kCardSlogan);
    // The code is built from the card's own room JID, not from the configuration. The image path
    // set here is what the right-click menu later offers to save or copy.
    if (CControlUI* code = m_PaintManager.FindControl("QRCode"))
        code->SetBkImage(GenerateQRcode(RoomQrText(m_roomJid)));
}

void CSelfGroupDetailWnd::OnClick(TNotifyUI& msg) {
    if (msg.pSender->GetName() != "AddToGroup") {
        CWindowWithShadow::OnClick(msg);
        return;
    }
    // Returns before Close, so the card stays open and the user can try again once online.
    if (!g_bOnline) {
        box(GetActiveWindow(), rooms::kOfflineText, "提示", false, 0);
        return;
    }
    // The join takes the account without its resource: "1001@z/pc_win" is sent as "1001@z".
    if (m_services.rooms && m_services.account)
        m_services.rooms->JoinRoom(rooms::BareOf(m_services.account->OwnJid()), m_roomJid);
    Close(1);
}

LRESULT CSelfGroupDetailWnd::HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
    // Cases that return early count as handled; the right-click case and unknown messages set this
    // back to FALSE. The template argument of each TakeMessagePayload must be the ID of its own
    // case, as it determines the payload's type.
    bHandled = TRUE;
    switch (uMsg) {
    case MSG_ROOM_MEMBER_LIST_CHANGED:
        if (auto config = TakeMessagePayload<MSG_ROOM_MEMBER_LIST_CHANGED>(wParam))
            Fill(*config);
        return 0;
    case MSG_ROOM_AVATAR_LOADED:
        if (auto avatar = TakeMessagePayload<MSG_ROOM_AVATAR_LOADED>(wParam))
            if (avatar->ownerKey == m_roomJid)
                if (CControlUI* control = m_PaintManager.FindControl("Avatar"))
                    control->SetBkImage(avatar->extra);
        return 0;
    case MSG_MENU_SAVE_PICTURE_AS:
        if (auto path = TakeMessagePayload<MSG_MENU_SAVE_PICTURE_AS>(wParam))
            SaveImageAs(*path, m_hWnd);
        return 0;
    case MSG_MENU_COPY_PICTURE:
        if (auto path = TakeMessagePayload<MSG_MENU_COPY_PICTURE>(wParam))
            CopyBitmapToClipBoard(*path);
        return 0;
    case WM_RBUTTONUP: {
        // The casts keep the sign of coordinates left of or above the client area: a low word of
        // 0xFFF6 is -10, not 65526.
        POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        CControlUI* hit = m_PaintManager.FindControl(pt);
        // The menu opens only over the QR code, and only while its image file exists, since both
        // menu actions work on that file.
        if (hit && hit->GetName() == "QRCode" && Exists(hit->GetBkImage()) && m_services.windows) {
            // The mouse position is relative to the client area, while the menu is given screen
            // coordinates.
            POINT screen = pt;
            ::ClientToScreen(m_hWnd, &screen);
            stMessageMenuRequest request;
            request.menu = MessageMenu::Picture;
            request.picturePath = hit->GetBkImage();
            m_services.windows->OpenMessageMenu(m_hWnd, screen.x, screen.y, request);
        }
        // Left unhandled so that the click still gets its normal processing.
        bHandled = FALSE;
        return 0;
    }
    default: break;
    }
    bHandled = FALSE;
    return 0;
}
