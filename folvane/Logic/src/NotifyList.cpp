#include "folvane/logic/NotifyList.h"

#include <algorithm>

namespace Logic {

CNotifyList& CNotifyList::Instance() {
    static CNotifyList* list = new CNotifyList();  // workers may still report during exit
    return *list;
}

void CNotifyList::AddNotify(INotify* notify) {
    std::lock_guard lock(m_lock);
    m_list.push_back(notify);
}

void CNotifyList::RemoveNotify(INotify* notify) {
    std::lock_guard lock(m_lock);
    m_list.erase(std::remove(m_list.begin(), m_list.end(), notify), m_list.end());
}

bool CNotifyList::Contains(INotify* notify) {
    std::lock_guard lock(m_lock);
    return std::find(m_list.begin(), m_list.end(), notify) != m_list.end();
}

void CNotifyList::ForEach(INotify* own, const std::function<void(INotify*)>& deliver) {
    std::lock_guard lock(m_lock);
    if (own) {
        if (std::find(m_list.begin(), m_list.end(), own) != m_list.end())
            deliver(own);
        return;
    }
    for (INotify* notify : m_list)
        deliver(notify);
}

}  // namespace Logic
