#include "Wiring/NoticeOpeners.h"

#include "Notices/SendNoticeWnd.h"
#include "Services/ClientServices.h"

void CNoticeOpeners::ShowSendNoticeWnd(HWND owner, const std::string& roomJid) {
    if (m_services)
        CSendNoticeWnd::Show(owner, *m_services, roomJid);
}
