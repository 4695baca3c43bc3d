// The notice windows of the program's window factory (client/Notices): the send-notice window, modal.
// UI thread.
#pragma once

#include <string>

#include "Services/NoticeService.h"

struct ClientServices;

class CNoticeOpeners : public virtual INoticeOpeners {
public:
    // services: what the window is made with (null: it does not open).
    explicit CNoticeOpeners(const ClientServices* services) : m_services(services) {}

    void ShowSendNoticeWnd(HWND owner, const std::string& roomJid) override;

private:
    const ClientServices* m_services;
};
