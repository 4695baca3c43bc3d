// The clicks in the chat pages: cards' and applications' buttons, the history panel's buttons,
// options and keyword box. The item builder owns one and hands it the pages' notifications. UI
// thread only.
#pragma once

#include <functional>
#include <string>

#include "Services/ClientServices.h"
#include "dui/UIlib.h"

class CChatItemDetails;
class IChatUIHost;

class CChatPageClicks {
public:
    // host: the pages' owner (its history panel); details: what the shown messages' buttons act on;
    // manager and hwnd: the main window's.
    CChatPageClicks(IChatUIHost* host, const CChatItemDetails& details, DuiLib::CPaintManagerUI* manager,
                    HWND hwnd, const ClientServices& services)
        : m_host(host), m_details(details), m_manager(manager), m_hwnd(hwnd), m_services(services) {}

    // See CChatUI's methods of the same names.
    bool OnChatPageClick(DuiLib::TNotifyUI& msg);
    bool OnHistoryOptionChanged(DuiLib::TNotifyUI& msg);
    void ShowHistoryRecordsOfKind(DuiLib::CControlUI* option, int kind);
    bool OnHistoryPanelNotify(DuiLib::TNotifyUI& msg);
    void SetMessageBox(std::function<void(const std::string& text, const std::string& caption)> box) {
        m_messageBox = std::move(box);
    }

private:
    IChatUIHost* m_host;
    const CChatItemDetails& m_details;
    DuiLib::CPaintManagerUI* m_manager;
    HWND m_hwnd;
    ClientServices m_services;
    std::function<void(const std::string&, const std::string&)> m_messageBox;
};
