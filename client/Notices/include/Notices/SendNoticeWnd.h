// The send-notice window ("新建通知", class "VeltisSENDNOTICEWND", skin SendNoticeWnd.xml): a title,
// a plain-text body and the receivers, people and whole departments chosen with the contact
// selector (through the window factory). A department room presets its department. The notice goes
// through the notice service; the window waits for the confirmation (0x9030), hands it to the main
// window, whose notice page puts it on top of the sent list, and closes; after 20 s without it the
// user may send again. Modal, UI thread.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Services/ClientServices.h"
#include "dui/UIlib.h"

inline constexpr char kSendNoticeWndClass[] = "VeltisSENDNOTICEWND";

class CSendNoticeWnd : public DuiLib::WindowImplBase {
public:
    static constexpr UINT_PTR kSendTimer = 0x2015;

    // noticeOrgs: the organisations in which the user may send notices (handed to the selector as
    // excluded users); roomJid: a department room, or "".
    CSendNoticeWnd(const ClientServices& services, std::vector<std::string> noticeOrgs,
                   const std::string& roomJid);

    // Offline: the reminder over owner and no window. Otherwise the window, modal over owner;
    // returns its result (1 closed or confirmed).
    static UINT Show(HWND owner, const ClientServices& services, const std::string& roomJid);

    void InitWindow() override;
    void Notify(DuiLib::TNotifyUI& msg) override;
    void OnClick(DuiLib::TNotifyUI& msg) override;
    LRESULT HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, BOOL& handled) override;

    const std::map<std::string, int>& Receivers() const { return m_receivers; }
    // The wait for the confirmation (tests shorten it).
    void SetSendTimeout(UINT ms) { m_timeoutMs = ms; }

private:
    void Send();
    void SelectReceivers();
    void Tip(const char* control, bool below, const char* text);

    ClientServices m_services;
    DuiLib::CControlUI* m_title = nullptr;
    DuiLib::CControlUI* m_body = nullptr;
    DuiLib::CControlUI* m_receiversText = nullptr;
    std::map<std::string, int> m_receivers;
    std::map<std::string, std::string> m_deptNames;
    std::string m_roomJid;
    std::vector<std::string> m_noticeOrgs;
    UINT m_timeoutMs;
};
