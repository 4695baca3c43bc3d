// The card of a group room ("群详情", class "VeltisSelfGroupDetailWnd", skin SelfGroupDetailWnd.xml):
// the room's avatar and name, a slogan, its QR code (right click: copy or save the picture) and
// the join button. One per room (CGroupCards, kept by the window factory). The room's
// configuration (0xA047) fills it; its avatar download (0xA046) shows when it is this room's.
// UI thread.
#pragma once

#include <string>

#include "Rooms/RoomBox.h"
#include "Rooms/RoomWindows.h"
#include "Services/ClientServices.h"
#include "WindowParts/WindowWithShadow.h"

struct stMUCRoomConfig;

inline constexpr char kSelfGroupDetailWndClass[] = "VeltisSelfGroupDetailWnd";

class CSelfGroupDetailWnd;

// The open cards, one per room JID; closes the ones still open when it goes.
class CGroupCards : public CRoomWindows<CSelfGroupDetailWnd> {
public:
    CGroupCards();
    // The room's open card comes to the front; otherwise one is made and shown. Null when none.
    CSelfGroupDetailWnd* Show(const std::string& roomJid, const ClientServices& services);
};

class CSelfGroupDetailWnd : public CWindowWithShadow {
public:
    CSelfGroupDetailWnd(std::string roomJid, const ClientServices& services, CGroupCards* keeper);
    ~CSelfGroupDetailWnd() override;

    void InitWindow() override;
    void OnClick(DuiLib::TNotifyUI& msg) override;
    void OnFinalMessage(HWND hWnd) override;
    void Fill(const stMUCRoomConfig& config);
    const std::string& RoomJid() const { return m_roomJid; }
    RoomBox box = ShowRoomBox;

protected:
    LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;

private:
    std::string m_roomJid;
    ClientServices m_services;
    CGroupCards* m_keeper;
};
