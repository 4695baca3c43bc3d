// The main window's helper of service accounts, the handler of its service slot: a changed
// service list (0x9070) and a downloaded service icon (0x9071) refresh the service sessions; icons
// of the service search (0x9074) are only freed here. UI thread only.
#pragma once

#include <functional>

#include "WindowParts/PageHost.h"

class IServiceAccountService;
struct stAvatarRequest;

class CServiceUI : public IWndEventMsgHandler {
public:
    // onAccountsChanged: what shows service accounts refreshes them (the window's chat slot);
    // services: asked for the list (null: nothing is asked).
    CServiceUI(std::function<void()> onAccountsChanged, DuiLib::CPaintManagerUI* paintManager, HWND hwnd,
               IServiceAccountService* services)
        : m_onAccountsChanged(std::move(onAccountsChanged)),
          m_paintManager(paintManager),
          m_hwnd(hwnd),
          m_services(services) {}
    // Leaves *handled as it is.
    LRESULT HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled) override;
    bool Notify(DuiLib::TNotifyUI&) override { return false; }

    // A service icon was stored: the window's service sessions show it.
    void UpdateServiceIcon(const stAvatarRequest& icon);
    // Asks for the service list; the answer (0x9070) comes back to the main window.
    void QueryServices();

private:
    std::function<void()> m_onAccountsChanged;
    DuiLib::CPaintManagerUI* m_paintManager;
    HWND m_hwnd;
    IServiceAccountService* m_services;
};
