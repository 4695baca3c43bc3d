/*
 * Keeps one card window per room: Show brings an open card to the front and creates one only when
 * Window finds none.
 */
#include "Rooms/SelfGroupDetailWnd.h"

#include "WindowParts/WindowHelpers.h"

CGroupCards::CGroupCards() : CRoomWindows({"群详情", 0x10080000, 0x60000, 350, 478}) {}

CSelfGroupDetailWnd* CGroupCards::Show(const std::string& roomJid, const ClientServices& services) {
    if (CSelfGroupDetailWnd* open = Window(roomJid)) {
        BringWindowToFront(open->GetHWND());
        return open;
    }
    return Open(roomJid, new CSelfGroupDetailWnd(roomJid, services, this));
}
