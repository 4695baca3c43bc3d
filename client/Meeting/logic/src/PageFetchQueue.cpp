/*
 * Hands out page requests one at a time and matches the answers to them. Next marks the front page
 * as outstanding but leaves it queued, and Answered removes it and lets Next continue. Start and
 * Stop both raise the run number, so an answer from an earlier run is refused.
 */
#include "MeetingLogic/PageFetchQueue.h"

#include <algorithm>

namespace meeting_wnd {

void CPageFetchQueue::Start() {
    ++m_run;
    m_running = true;
    m_busy = false;
    m_outstanding = -1;
    m_pages.clear();
}

void CPageFetchQueue::Stop() {
    ++m_run;
    m_running = false;
    m_busy = false;
    m_outstanding = -1;
    m_pages.clear();
}

void CPageFetchQueue::Enqueue(int page, bool priority) {
    auto it = std::find(m_pages.begin(), m_pages.end(), page);
    if (it == m_pages.end()) {
        priority ? m_pages.push_front(page) : m_pages.push_back(page);
        return;
    }
    if (priority && !(m_busy && page == m_outstanding)) {
        // Erasing comes first because it can invalidate iterators, so the insert position is
        // worked out afterwards. With page 3 outstanding, 3, 4, 5 becomes 3, 5, 4 when 5 gets
        // priority.
        m_pages.erase(it);
        // the outstanding page keeps its place at the front
        auto at = m_busy && !m_pages.empty() && m_pages.front() == m_outstanding ? m_pages.begin() + 1
                                                                                 : m_pages.begin();
        m_pages.insert(at, page);
    }
}

std::optional<CPageFetchQueue::stRequest> CPageFetchQueue::Next(bool canRequest) {
    if (!m_running || m_busy || m_pages.empty() || !canRequest)
        return std::nullopt;
    m_busy = true;
    m_outstanding = m_pages.front();
    return stRequest{m_outstanding, m_run};
}

bool CPageFetchQueue::Answered(const stRequest& request) {
    if (!m_running || request.run != m_run || !m_busy || request.page != m_outstanding)
        return false;
    m_busy = false;
    m_outstanding = -1;
    // A new priority page may have been pushed in front meanwhile, so the answered page is
    // searched for instead of popped.
    auto it = std::find(m_pages.begin(), m_pages.end(), request.page);
    if (it != m_pages.end())
        m_pages.erase(it);
    return true;
}

}  // namespace meeting_wnd
