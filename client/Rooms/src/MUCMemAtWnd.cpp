/*
 * Shows the popup list from which a chat user picks the member to mention. FillMembers searches
 * the room, rebuilds the list and places the window near the caret; a click or Return then goes
 * through Choose, which posts the room and member id to the owner window. The window is hidden
 * rather than destroyed after use, so it can be filled again.
 */
#include "Rooms/MUCMemAtWnd.h"

#include "Common/MsgDefine.h"
#include "Common/MsgPayloads.h"
#include "Records/MenuRecords.h"
#include "RoomsLogic/MentionChooser.h"
#include "Services/OrgService.h"
#include "Services/RoomService.h"

using namespace DuiLib;

CMUCMemAtWnd::CMUCMemAtWnd(HWND owner, const ClientServices& services)
    : WindowImplBase(kMUCMemAtWndClass, "skin\\atMUCMemWnd.xml", false),
      m_owner(owner),
      m_services(services),
      m_remaining(kDefaultAtAllMax) {}

bool CMUCMemAtWnd::CreateHidden() {
    // The style lacks WS_VISIBLE, so the window exists with its controls but stays unseen until
    // FillMembers has entries to show.
    return Create(m_owner, "MUCMemAtWnd", WS_POPUP, WS_EX_TOOLWINDOW) != nullptr;
}

void CMUCMemAtWnd::FillMembers(int x, int y, const std::string& roomJid, const std::string& text) {
    if (roomJid != m_roomJid)
        m_roomJid = roomJid;
    if (m_services.org && !m_services.org->CanAtAllInRoom(roomJid))
        m_remaining = 0;
    auto* list = static_cast<CListUI*>(m_PaintManager.FindControl("MemList"));
    if (!list)
        return;
    list->RemoveAll();
    const std::vector<stAtEntry> entries =
        AtEntriesOf(m_services.rooms ? m_services.rooms->SearchRoomMembers(roomJid, text)
                                     : std::vector<stRoomMemberMatch>(),
                    text, m_remaining);
    // Without a match the chooser disappears, and the old entries are already gone.
    if (entries.empty()) {
        ShowWindow(false, false);
        return;
    }
    for (const stAtEntry& e : entries) {
        auto* entry = new CListLabelElementUI;
        entry->SetText(e.text);
        // Choose reads the member id back from the user data; the visible text is for display
        // only.
        entry->SetUserData(e.id);
        entry->SetFixedWidth(kAtEntryWidth);
        entry->SetFixedHeight(kAtEntryHeight);
        entry->SetEnabled(e.enabled);
        list->Add(entry);
    }
    // Preselecting the first entry lets Return pick it without an arrow key.
    list->SelectItem(0);
    const int height = AtChooserHeight(entries.size());
    // Read before the window is shown below, so that the count is queried once per appearance and
    // not on each keystroke that refills an open list.
    const bool shown = ::IsWindowVisible(m_hWnd);
    ::SetWindowPos(m_hWnd, nullptr, x + 5, y + 25, kAtEntryWidth, height, SWP_NOZORDER | SWP_NOACTIVATE);
    if (!shown) {
        if (m_services.rooms)
            m_services.rooms->QueryAtCount(roomJid.substr(0, roomJid.find('@')), m_hWnd);
        // Shown without taking the focus, so typing goes on in the chat input.
        ShowWindow(true, false);
    }
}

// A null or disabled entry is ignored and leaves the chooser open.
void CMUCMemAtWnd::Choose(CControlUI* entry) {
    if (!entry || !entry->IsEnabled())
        return;
    auto chosen = std::make_unique<stRoomMember>();
    chosen->roomJid = m_roomJid;
    chosen->memberId = entry->GetUserData();
    // The payload is posted, so the owner handles it after this method has returned and the
    // chooser is hidden.
    PostPayloadMessage<MSG_MENTION_CHOSEN>(m_owner, std::move(chosen));
    ShowWindow(false, false);
}

void CMUCMemAtWnd::Notify(TNotifyUI& msg) {
    if (msg.sType == "itemclick") {
        Choose(msg.pSender);
        return;
    }
    if (msg.sType == "killfocus") {
        ShowWindow(false, false);
        return;
    }
    WindowImplBase::Notify(msg);
}

LRESULT CMUCMemAtWnd::HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
    bHandled = TRUE;
    auto* list = static_cast<CListUI*>(m_PaintManager.FindControl("MemList"));
    switch (uMsg) {
    case MSG_ROOM_MENTION_ALL_COUNT:
        // The count arrives after the list is on screen, so the entry is rewritten in place. It is
        // looked up as the last one, which ties this code to the order AtEntriesOf produces.
        if (auto room = TakeMessagePayload<MSG_ROOM_MENTION_ALL_COUNT>(wParam)) {
            m_remaining = AtAllRemaining(static_cast<int>(lParam), kDefaultAtAllMax);
            if (list && list->GetCount() > 0) {
                const stAtEntry all = AtAllEntry(m_remaining);
                CControlUI* last = list->GetItemAt(list->GetCount() - 1);
                last->SetText(all.text);
                last->SetEnabled(all.enabled);
            }
        }
        return 0;
    // Up, Down and Return are used up here, and the selection stops at both ends instead of
    // wrapping. Any other key is posted on to the owner window.
    case WM_KEYDOWN:
        if (list && wParam == VK_UP) {
            if (list->GetCurSel() > 0)
                list->SelectItem(list->GetCurSel() - 1);
            return 0;
        }
        if (list && wParam == VK_DOWN) {
            if (list->GetCurSel() + 1 < list->GetCount())
                list->SelectItem(list->GetCurSel() + 1);
            return 0;
        }
        if (list && wParam == VK_RETURN) {
            // With nothing selected this passes null, which Choose ignores.
            Choose(list->GetCurSel() >= 0 ? list->GetItemAt(list->GetCurSel()) : nullptr);
            return 0;
        }
        ::PostMessage(m_owner, uMsg, wParam, lParam);
        return 0;
    // Leaves the switch with break so that bHandled becomes FALSE and the message still gets its
    // normal processing.
    case WM_KILLFOCUS: ShowWindow(false, false); break;
    default: break;
    }
    bHandled = FALSE;
    return 0;
}
