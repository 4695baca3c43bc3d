/*
 * Answers what the browser asks of its host with the account and the core alone. It has no
 * selector or moments window: choosing users reports a cancel and sharing to moments does nothing,
 * while a page can still be sent as a rich-text message.
 */
#include "Wiring/CoreBrowserHost.h"

#include "Bodies/Bodies.h"
#include "Logic/NimbrelPCClient.h"
#include "Services/AccountService.h"

namespace {
constexpr int kSelectionCancelled = 2;
}

bool CCoreBrowserHost::IsOnline() { return m_account.IsOnline(); }

int CCoreBrowserHost::ShowSelectUserToForward(HWND, std::shared_ptr<stSelection>) {
    return kSelectionCancelled;
}

int CCoreBrowserHost::ShowSelectUserWnd(stSelectUserParam&) { return kSelectionCancelled; }

void CCoreBrowserHost::ShowMomentsWndForShare(HWND, const stShareInfo&) {}

// Copies the page's fields into a message body and sends its XML; with no receiver nothing is
// sent.
void CCoreBrowserHost::SendRichTextMessage(const std::string& to, int kind, const stShareInfo& page) {
    if (to.empty())
        return;
    CRichTextBody body;
    body.title = page.title;
    body.abstract = page.abstract;
    body.iconUrl = page.iconUrl;
    body.url = page.url;
    body.fromUrl = page.fromUrl;
    body.from = page.from;
    m_core.SendRichTextMessage(body.ToXml(), to, kind);
}
