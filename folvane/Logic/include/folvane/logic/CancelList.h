// The uids of transfers to stop, written on the window's thread and consumed by the worker at a
// transfer's progress callback. An entry stays until a transfer of that uid consumes it.
#pragma once

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

namespace Logic {

class CCancelList {
public:
    void Add(const std::string& uid) {
        std::lock_guard lock(m_lock);
        m_uids.push_back(uid);
    }
    // Whether the uid was listed; the one entry is consumed.
    bool Take(const std::string& uid) {
        std::lock_guard lock(m_lock);
        auto it = std::find(m_uids.begin(), m_uids.end(), uid);
        if (it == m_uids.end())
            return false;
        m_uids.erase(it);
        return true;
    }

private:
    std::mutex m_lock;
    std::vector<std::string> m_uids;
};

}  // namespace Logic
