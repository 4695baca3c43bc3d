// The create-group window ("创建群", class "VeltisCreateGroupWnd", skin CreateGroupWnd.xml): the name
// of a new self-built group and whether its members acknowledge messages; the members are chosen
// in the contact selector, then the room is asked for and the window closes. Modal over its
// parent. UI thread.
#pragma once

#include "Rooms/RoomBox.h"
#include "Services/ClientServices.h"
#include "dui/UIlib.h"

inline constexpr char kCreateGroupWndClass[] = "VeltisCreateGroupWnd";

class CCreateGroupWnd : public DuiLib::WindowImplBase {
public:
    explicit CCreateGroupWnd(const ClientServices& services);
    // Made over parent and centred, not yet shown (null when it cannot be made); ShowModalOver also
    // runs it modally.
    static CCreateGroupWnd* Create(HWND parent, const ClientServices& services);
    static UINT ShowModalOver(HWND parent, const ClientServices& services);

    void Notify(DuiLib::TNotifyUI& msg) override;
    void OnClick(DuiLib::TNotifyUI& msg) override;
    void OnFinalMessage(HWND hWnd) override;
    RoomBox box = ShowRoomBox;

private:
    void CreateGroup();

    ClientServices m_services;
};
