/*
 * Keeps one entry for each time a file was picked, so a path can occur repeatedly while a single
 * upload serves it. Succeed and Fail act on all entries of a path, RemoveFirst on one. The url
 * stays empty until the upload succeeded, and the mutex lets workers and the window use the list
 * together.
 */
#include "MomentsLogic/MomentUploads.h"

#include <algorithm>

namespace {

bool SamePath(const stUploadEntry& e, const std::string& path) { return e.localPath == path; }

}  // namespace

// True tells the caller to upload. Otherwise the new entry copies the url known so far; if that is
// still empty, Succeed fills it in later.
bool CUploadList::Begin(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_lock);
    auto it = std::find_if(m_entries.begin(), m_entries.end(),
                           [&](const stUploadEntry& e) { return SamePath(e, path); });
    const bool upload = it == m_entries.end();
    m_entries.push_back({path, upload ? std::string() : it->url});
    return upload;
}

void CUploadList::Succeed(const std::string& path, const std::string& url) {
    std::lock_guard<std::mutex> lock(m_lock);
    for (auto& e : m_entries)
        if (SamePath(e, path))
            e.url = url;
}

void CUploadList::Fail(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_lock);
    std::erase_if(m_entries, [&](const stUploadEntry& e) { return SamePath(e, path); });
}

// True means the last entry of the path has gone and nothing needs its upload any more. False
// covers both a remaining duplicate and an unknown path.
bool CUploadList::RemoveFirst(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_lock);
    auto it = std::find_if(m_entries.begin(), m_entries.end(),
                           [&](const stUploadEntry& e) { return SamePath(e, path); });
    if (it == m_entries.end())
        return false;
    m_entries.erase(it);
    return std::none_of(m_entries.begin(), m_entries.end(),
                        [&](const stUploadEntry& e) { return SamePath(e, path); });
}

// An empty result means either a pending upload or an unknown path.
std::string CUploadList::UrlOf(const std::string& path) const {
    std::lock_guard<std::mutex> lock(m_lock);
    for (const auto& e : m_entries)
        if (SamePath(e, path))
            return e.url;
    return std::string();
}

// Returns a copy, so the caller can walk it without holding the lock.
std::vector<stUploadEntry> CUploadList::Entries() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_entries;
}

void CUploadList::Clear() {
    std::lock_guard<std::mutex> lock(m_lock);
    m_entries.clear();
}
