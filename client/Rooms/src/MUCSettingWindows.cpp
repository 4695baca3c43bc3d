#include "Rooms/MUCSettingWnd.h"

#include "LogFile/LogLine.h"
#include "WindowParts/WindowHelpers.h"

CMUCSettingWindows::CMUCSettingWindows() : CRoomWindows({"群组设置", 0x10080000, 0x60000, 460, 420}) {}

CMUCSettingWnd* CMUCSettingWindows::Show(std::unique_ptr<stMUCAttr> attr, const ClientServices& services) {
    if (!attr)
        return nullptr;
    if (CMUCSettingWnd* open = Window(attr->roomJid)) {
        BringWindowToFront(open->GetHWND());
        VT_LOG_WARN("ShowWnd");
        return open;
    }
    const std::string roomJid = attr->roomJid;
    return Open(roomJid, new CMUCSettingWnd(std::move(attr), services, this));
}

HWND CMUCSettingWindows::Find(const std::string& roomJid) const {
    CMUCSettingWnd* wnd = Window(roomJid);
    return wnd ? wnd->GetHWND() : nullptr;
}
