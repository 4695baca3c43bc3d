#include "WindowParts/PageHost.h"

#include <algorithm>

CPageHost::CPageHost(HWND window, DuiLib::CPaintManagerUI* manager,
                     std::function<void(const std::string&)> showTab)
    : m_window(window), m_manager(manager), m_showTab(std::move(showTab)) {}

CPageHost::~CPageHost() {
    // last made, first gone: a later page may use an earlier one's slot
    while (!m_pages.empty())
        m_pages.pop_back();
}

void CPageHost::ShowTab(const std::string& option) {
    if (m_showTab)
        m_showTab(option);
}

void CPageHost::SetSlot(MainWndSlot slot, IWndEventMsgHandler* page) {
    if (page)
        m_slots[slot] = page;
    else
        m_slots.erase(slot);
}

IWndEventMsgHandler* CPageHost::Slot(MainWndSlot slot) const {
    auto it = m_slots.find(slot);
    return it == m_slots.end() ? nullptr : it->second;
}

void CPageHost::FillCallSettings(stCallSettings& record) const {
    if (m_callSettings)
        m_callSettings->FillSelectedDeptInfo(record);
}

void CPageHost::Subscribe(UINT msg, IWndEventMsgHandler* page) {
    if (!page)
        return;
    std::vector<IWndEventMsgHandler*>& readers = m_readers[msg];
    if (std::find(readers.begin(), readers.end(), page) == readers.end())
        readers.push_back(page);
}

void CPageHost::Remove(IWndEventMsgHandler* page) {
    for (auto it = m_slots.begin(); it != m_slots.end();)
        it = it->second == page ? m_slots.erase(it) : std::next(it);
    for (auto it = m_readers.begin(); it != m_readers.end();) {
        std::erase(it->second, page);
        it = it->second.empty() ? m_readers.erase(it) : std::next(it);
    }
}

void CPageHost::MakePages(const std::vector<MainWndPageMaker>& makers) {
    const size_t first = m_pages.size();
    for (const MainWndPageMaker& make : makers)
        if (std::unique_ptr<IWndEventMsgHandler> page = make ? make(*this) : nullptr)
            m_pages.push_back(std::move(page));
    for (size_t i = first; i < m_pages.size(); ++i)
        m_pages[i]->InitPage();
}

bool CPageHost::Dispatch(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const MainWndSlot slot = RouteOf(msg);
    const bool pageRoute = slot != MainWndSlot::None && slot != MainWndSlot::Self;
    auto found = m_readers.find(msg);
    const bool read = found != m_readers.end();
    if (read) {
        // a reader may subscribe or leave while it reads
        const std::vector<IWndEventMsgHandler*> readers = found->second;
        for (IWndEventMsgHandler* reader : readers) {
            if (pageRoute && reader == Slot(slot))
                continue;  // the slot's page gets it last, once
            BOOL handled = FALSE;
            reader->HandleCustomMessage(msg, wParam, lParam, &handled);
        }
    }
    *result = 0;
    if (!pageRoute)
        return read && slot == MainWndSlot::None;
    if (IWndEventMsgHandler* page = Slot(slot)) {
        BOOL handled = FALSE;
        *result = page->HandleCustomMessage(msg, wParam, lParam, &handled);
    }
    return true;
}

bool CPageHost::Notify(DuiLib::TNotifyUI& msg) {
    for (const auto& page : m_pages)
        if (page->Notify(msg))
            return true;
    return false;
}

bool CPageHost::OnClick(DuiLib::TNotifyUI& msg) {
    for (const auto& page : m_pages)
        if (page->OnClick(msg))
            return true;
    return false;
}
