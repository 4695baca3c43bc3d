/*
 * Plain flags and the last anchor decide whether a list may send its next request.
 */
#include "MomentsLogic/MomentsPaging.h"

bool CListPaging::BeginRefresh() {
    if (m_querying)
        return false;
    m_querying = true;
    return true;
}

bool CListPaging::BeginOlder(const std::string& lastId) {
    if (m_end)
        return false;
    // An empty anchor never blocks, so an empty lastId passes each time.
    if (!m_olderAnchor.empty() && m_olderAnchor == lastId)
        return false;
    m_olderAnchor = lastId;
    return true;
}

bool CListPaging::TakeFirstResult(bool empty) {
    if (m_firstResult || empty)
        return false;
    m_firstResult = true;
    return true;
}
