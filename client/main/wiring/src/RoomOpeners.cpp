#include "Wiring/RoomOpeners.h"

#include "AuxWindows/ModiMUCNameWnd.h"
#include "Rooms/CreateGroupWnd.h"

bool CRoomOpeners::AskRoomName(HWND owner, const std::string& caption, std::string& name) {
    auto dialog = std::make_shared<CModiMUCNameWnd>(name);
    if (!dialog->Create(owner, caption, UI_WNDSTYLE_DIALOG, WS_EX_APPWINDOW))
        return false;
    dialog->CenterWindow();
    if (dialog->ShowModal() != CModiMUCNameWnd::kConfirmed)
        return false;
    name = dialog->GetName();
    return true;
}

void CRoomOpeners::ShowMUCSettingWnd(std::unique_ptr<stMUCAttr> attr) {
    if (m_services)
        m_roomSettings.Show(std::move(attr), *m_services);
}

HWND CRoomOpeners::FindMUCSettingWnd(const std::string& roomJid) { return m_roomSettings.Find(roomJid); }

void CRoomOpeners::ShowCreateGroupWnd(HWND parent) {
    if (m_services)
        CCreateGroupWnd::ShowModalOver(parent, *m_services);
}

void CRoomOpeners::ShowSelfGroupDetailWnd(const std::string& roomJid) {
    if (m_services)
        m_groupCards.Show(roomJid, *m_services);
}

void CRoomOpeners::FillMentionChooser(HWND owner, int x, int y, const std::string& roomJid,
                                      const std::string& text) {
    if (m_services)
        m_mentionChooser.Fill(owner, x, y, roomJid, text, *m_services);
}
