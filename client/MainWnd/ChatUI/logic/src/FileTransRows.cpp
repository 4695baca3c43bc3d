/*
 * Keeps file transfer rows in one map under the pair of conversation and key, so the same key in
 * two conversations means two rows. A row is added, looked up, given new states, moved to another
 * key if its transfer changes identity, and finally forgotten. Calls for an unknown pair change
 * nothing.
 */
#include "ChatUILogic/FileTransRows.h"

void CFileTransRows::Add(const std::string& conversation, const std::string& key, stFileTransRow row) {
    // A row already stored under this pair is replaced.
    m_rows[std::make_pair(conversation, key)] = std::move(row);
}

const stFileTransRow* CFileTransRows::Find(const std::string& conversation, const std::string& key) const {
    auto it = m_rows.find(std::make_pair(conversation, key));
    return it == m_rows.end() ? nullptr : &it->second;
}

void CFileTransRows::Rekey(const std::string& conversation, const std::string& key,
                           const std::string& newKey) {
    auto it = m_rows.find(std::make_pair(conversation, key));
    if (it == m_rows.end() || key == newKey)
        return;
    // The row is taken out before erase destroys its entry. Pointers from an earlier Find are
    // invalid afterwards, and a row already under the new key is overwritten.
    stFileTransRow row = std::move(it->second);
    m_rows.erase(it);
    m_rows[std::make_pair(conversation, newKey)] = std::move(row);
}

void CFileTransRows::SetState(const std::string& conversation, const std::string& key, FileRowState state) {
    auto it = m_rows.find(std::make_pair(conversation, key));
    if (it != m_rows.end())
        it->second.state = state;
}

void CFileTransRows::Forget(const std::string& conversation, const std::string& key) {
    m_rows.erase(std::make_pair(conversation, key));
}
