// An ordered list of registered callbacks (not owned; duplicates kept). Registrations may come from
// any thread; a snapshot is taken for each event, so a callback may register another while it runs.
#pragma once

#include <mutex>
#include <vector>

namespace carvolink {

template <class CallBack>
class CallBackList {
public:
    void Add(CallBack* callBack) {
        std::lock_guard lock(m_mutex);
        m_list.push_back(callBack);
    }
    std::vector<CallBack*> Snapshot() const {
        std::lock_guard lock(m_mutex);
        return m_list;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<CallBack*> m_list;
};

}  // namespace carvolink
