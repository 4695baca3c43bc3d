// What the browser window asks of the rest of the client (MainWnd/BrowserWnd.h), answered by the
// account service and the client core. The contact selector and the moments window are not part
// of this program yet: a selection counts as cancelled and a share to the moments does nothing.
// UI thread.
#pragma once

#include "MainWnd/BrowserWnd.h"

class CNimbrelPCClient;
class IAccountService;

class CCoreBrowserHost : public IBrowserHost {
public:
    CCoreBrowserHost(CNimbrelPCClient& core, IAccountService& account) : m_core(core), m_account(account) {}
    bool IsOnline() override;
    int ShowSelectUserToForward(HWND parent, std::shared_ptr<stSelection> selection) override;
    int ShowSelectUserWnd(stSelectUserParam& param) override;
    void ShowMomentsWndForShare(HWND parent, const stShareInfo& share) override;
    // The page as a rich-text message (content type 5) to a chosen person or room.
    void SendRichTextMessage(const std::string& to, int kind, const stShareInfo& page) override;

private:
    CNimbrelPCClient& m_core;
    IAccountService& m_account;
};
