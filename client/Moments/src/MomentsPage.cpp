/*
 * Ties the moments slot of the main window to the moments service. The maker builds the page for a
 * host, InitPage registers it for the messages it needs, and HandleCustomMessage then answers them
 * by opening a moments window, asking for the unread count or sharing a link. Messages that belong
 * to other slots are only peeked at and left unhandled, while the page's own are marked handled.
 */
#include "Moments/MomentsPage.h"

#include "Bodies/Bodies.h"
#include "Common/MsgPayloads.h"
#include "Records/MenuRecords.h"
#include "Records/MomentRecords.h"
#include "Services/AccountService.h"
#include "Services/BodyService.h"
#include "Services/ClientWindows.h"
#include "Services/MomentsService.h"
#include "utilix_ui/MessageBox.h"

CMomentsPage::CMomentsPage(CPageHost& host, const ClientServices& services)
    : m_host(host),
      m_services(services),
      m_prompt([](HWND owner, const std::string& text, const std::string& caption, uint32_t flags) {
          return NimbrelMessageBox(text, owner, caption, flags);
      }) {}

// Undoes the slot and the subscriptions made in InitPage, so the host keeps no pointer to a
// destroyed page.
CMomentsPage::~CMomentsPage() { m_host.Remove(this); }

MainWndPageMaker CMomentsPage::Maker(const ClientServices& services) {
    // The services are captured by reference and must outlive the maker. No page is made without
    // the moments service, which is why the methods below use it unchecked.
    return [&services](CPageHost& host) -> std::unique_ptr<IWndEventMsgHandler> {
        if (!services.moments)
            return nullptr;
        return std::make_unique<CMomentsPage>(host, services);
    };
}

void CMomentsPage::InitPage() {
    m_host.SetSlot(MainWndSlot::Moments, this);
    m_host.Subscribe(MSG_MODULE_SHARED_FILES, this);
    m_host.Subscribe(MSG_CONNECT_STATE, this);
    m_host.Subscribe(MSG_MENU_FORWARD, this);
    // asked on a signed-in connection only: a request sent while the core signs in again would
    // reach the service before the sign-in
    if (m_services.account && m_services.account->IsOnline())
        m_services.moments->QueryUnreadMessages(m_host.Window());
}

LRESULT CMomentsPage::HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled) {
    switch (msg) {
    case MSG_MOMENTS_PAGE:
        // The page has no list to fill, but the payload still has to be taken so that it is
        // released.
        TakeMessagePayload<MSG_MOMENTS_PAGE>(wParam);
        *handled = TRUE;
        return 0;
    case MSG_MOMENTS_UNREAD_COUNTS: *handled = TRUE; return 0;
    case MSG_MOMENT_PUBLISH_RESULT:
        *handled = TRUE;
        // Success opens the user's own moments window, for which the key is empty; failure is
        // reported in a prompt.
        if (wParam == 1) {
            if (m_services.windows)
                m_services.windows->ShowMoments(std::string());
        } else {
            m_prompt(m_host.Window(), "转发失败", "提示", 0);
        }
        return 0;
    case MSG_CONNECT_STATE:
        // read only: the main window takes it; a new connection counts the unread messages again
        if (lParam == 0)
            m_services.moments->QueryUnreadMessages(m_host.Window());
        return 0;
    case MSG_MODULE_SHARED_FILES:
        // read only: the documents slot takes the list
        if (const auto* files = PeekMessagePayload<MSG_MODULE_SHARED_FILES>(wParam);
            files && m_services.windows)
            m_services.windows->ShowMomentsAt(*files, std::string());
        return 0;
    case MSG_MENU_FORWARD:
        // read only: the chat slot takes the row (its first row forwards to contacts)
        if (const stMenuIndexText* row = PeekMessagePayload<MSG_MENU_FORWARD>(wParam); row && row->index == 1)
            ShareLinkAsMoment(row->text);
        return 0;
    default: return 0;
    }
}

void CMomentsPage::ShareLinkAsMoment(const std::string& bodyXml) {
    // Any answer other than 1 ends the share before a body is created.
    if (!m_services.bodies || m_prompt(m_host.Window(), "确定分享到朋友圈吗？", "提示", 1) != 1)
        return;
    // The cast gives null both for a body that couldn't be created and for one of another kind, so
    // a single test covers the two.
    std::unique_ptr<CBody> body = m_services.bodies->CreateBody(ContentType::RichText, bodyXml);
    const auto* card = dynamic_cast<const CRichTextBody*>(body.get());
    if (!card)
        return;
    stMomentPublish publish;
    // The values are matched by position, so their order must follow the fields of
    // stMomentRichText.
    publish.richText = std::make_shared<stMomentRichText>(stMomentRichText{
        card->title, card->abstract, card->iconUrl, card->url, card->fromUrl, card->from, card->roomJid});
    m_services.moments->SendMomentIq(publish, m_host.Window());
}
