// The recent-session list (session). Peers are bare JIDs.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Data/TableDefinitions.h"
#include "Records/SessionStruct.h"
#include "Data/StoreTable.h"

class CMessagesStore;

class CSessionsStore {
public:
    CSessionsStore(CMessagesStore& messages, CAccountUser& user) : m_messages(messages), m_user(user) {}

    void Open(sql::Database& account) { m_table.Open(account); }
    void Release() { m_table.Release(); }

    bool AddOrUpdateSession(CSessionStruct* session);
    // The peer's row (a new one of `conversation` when there is none) changed by `change` and, when
    // it says so, written as AddOrUpdateSession writes it, with one look-up of the row. `change`
    // runs under the table's lock and touches no store. False when nothing was written.
    bool ChangeSession(const std::string& peer, const CJid& conversation,
                       const std::function<bool(CSessionStruct&)>& change);
    // ChangeSession for each of many (peer, conversation) in their order, the stored rows looked up
    // together; `change` is told the index of the one it changes.
    void ChangeSessions(const std::vector<std::pair<std::string, CJid>>& peers,
                        const std::function<bool(size_t, CSessionStruct&)>& change);
    bool UpdateSession(CSessionStruct* session);
    bool DeleteSession(const std::string& peer);
    // Pinned first, then by time; count -1: all. Null when the table has no row. Error rows show
    // their stored message.
    std::unique_ptr<std::vector<std::shared_ptr<CSessionStruct>>> GetSessions(int offset, int count);
    std::shared_ptr<CSessionStruct> GetSession(const std::string& peer);
    std::unique_ptr<CSessionStruct> GetSessionByStanzaId(const std::string& stanzaId);
    bool ClearSessionUnread(const std::string& peer);
    bool UpdateSessionColumns(const std::string& peer, bool pin);
    int64_t GetMaxSessionWeight();
    int64_t GetSessionTime(const std::string& peer);
    // A draft of a conversation without a session row gets a row of its own, so it is kept. The
    // caller holds the batch.
    void SaveDraft(const std::map<std::string, std::string>& drafts);

private:
    // Writes the session over the stored row found for it (none: a new row), unless the row holds a
    // newer last message. Under the table's lock.
    bool WriteOver(sql::Table& t, sql::Record* stored, const CSessionStruct& session);

    CMessagesStore& m_messages;
    CAccountUser& m_user;
    CStoreTable m_table{kRankSessions, "session", definition_session};
};
