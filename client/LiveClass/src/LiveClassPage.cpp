/*
 * Takes the live-class slot of the main window and connects the service's informs and notices to
 * that window from InitPage until destruction. Messages reaching the slot are marked handled
 * without taking their payloads.
 */
#include "LiveClass/LiveClassPage.h"

#include "LiveClassLogic/TavloInforms.h"
#include "Services/LiveClassService.h"

CLiveClassPage::CLiveClassPage(CPageHost& host, ILiveClassService& liveClasses)
    : m_host(host), m_liveClasses(liveClasses) {
    m_host.SetSlot(MainWndSlot::LiveClass, this);
}

CLiveClassPage::~CLiveClassPage() {
    // m_informs exists only after InitPage, so a page that never got that far leaves the service's
    // handlers alone. They are cleared here because the service holds a plain pointer to
    // m_informs, which is freed after this body.
    if (m_informs) {
        m_liveClasses.SetInformHandler(nullptr);
        m_liveClasses.SetNoticeHandler(nullptr);
    }
    m_host.Remove(this);
}

MainWndPageMaker CLiveClassPage::Maker(ILiveClassService* liveClasses) {
    return [liveClasses](CPageHost& host) -> std::unique_ptr<IWndEventMsgHandler> {
        if (!liveClasses)
            return nullptr;
        return std::make_unique<CLiveClassPage>(host, *liveClasses);
    };
}

void CLiveClassPage::InitPage() {
    ShowTavloNoticesIn(m_liveClasses, m_host.Window());
    m_informs = std::make_unique<CTavloInforms>(m_host.Window(), m_liveClasses);
    m_liveClasses.SetInformHandler(m_informs.get());
}

LRESULT CLiveClassPage::HandleCustomMessage(UINT, WPARAM, LPARAM, BOOL* handled) {
    *handled = TRUE;
    return 0;
}
