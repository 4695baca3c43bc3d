// Who asked for each IQ a manager sent: kept by the IQ's id until its answer takes it. Any thread.
#pragma once

#include <map>
#include <mutex>
#include <string>

template <class T>
class CIqRequests {
public:
    void Add(const std::string& iqId, T request) {
        std::lock_guard lock(m_mutex);
        m_requests[iqId] = std::move(request);
    }
    // The request of the IQ (a default one when none was kept), forgotten from now on.
    T Take(const std::string& iqId) {
        std::lock_guard lock(m_mutex);
        auto it = m_requests.find(iqId);
        if (it == m_requests.end())
            return T();
        T request = std::move(it->second);
        m_requests.erase(it);
        return request;
    }

private:
    std::mutex m_mutex;
    std::map<std::string, T> m_requests;
};
