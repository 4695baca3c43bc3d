// Chat messages (message). Conversation ids are bare JIDs.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "Data/TableDefinitions.h"
#include "Records/MessageStruct.h"
#include "Data/StoreTable.h"

class CMessagesStore {
public:
    void Open(sql::Database& account);
    void Release();

    static sql::Condition ConversationIs(const std::string& conversationId);
    // A stanza id names a message only with its conversation and sender; an empty one is not asked.
    static sql::Condition StanzaIdIs(const std::string& stanzaId, const std::string& conversationId,
                                     const std::string& senderBareJid);

    // 1 inserted, 2 the message already had a row (updated or left as it was), 0 failure. A row of
    // another message (another stanza id) at the same sequence is never overwritten: the new message
    // gets a row of its own beside it.
    int AddMessage(CMessageStruct* msg);
    // The rows of the message's stanza id in its conversation from its sender.
    bool UpdateMessage(CMessageStruct* msg);
    std::unique_ptr<CMessageStruct> FindMessage(const std::string& conversationId, int64_t sequence);
    // Empty conversation or sender: any (for callers that do not know it).
    std::unique_ptr<CMessageStruct> GetMessageByStanzaId(const std::string& stanzaId,
                                                         const std::string& conversationId = {},
                                                         const std::string& senderBareJid = {});
    bool DeleteMessageByStanzaId(const std::string& stanzaId, const std::string& conversationId = {},
                                 const std::string& senderBareJid = {});
    // Newest first.
    std::unique_ptr<MessageList> LoadMessage(const std::string& conversationId, int offset, int count);
    std::unique_ptr<MessageList> LoadContinuousMessage(const std::string& conversationId, uint32_t anchorTime,
                                                       int64_t anchorSequence, int count);
    bool MarkMessagesRead(const std::string& conversationId);
    // The conversation's messages only; CDataMgr::DeleteConversation deletes its session too.
    bool DeleteConversation(const std::string& conversationId);
    bool DeleteMessagesBefore(const std::string& conversationId, int64_t datetime);
    // The largest stored sequence of the conversation (0 for none), -1 when the query fails.
    int64_t GetMaxSequence(const std::string& conversationId);
    // The same for many conversations, in a few queries: each conversation found (0 for none); false
    // when a query fails.
    bool GetMaxSequences(const std::vector<std::string>& conversationIds,
                         std::unordered_map<std::string, int64_t>& out);
    // The stanza ids of the sender's messages stored while being sent (state 2, no sequence), oldest
    // first.
    std::vector<std::string> GetUnsentStanzaIds(const std::string& senderBareJid);

    // Looks up at once what AddMessage needs to know of the conversations' stored rows, for a
    // batch about to store their messages (only a transaction keeps it).
    void KnowConversations(const std::vector<std::string>& conversationIds);

private:
    // The first message the condition finds; null for none.
    std::unique_ptr<CMessageStruct> FindFirst(const sql::Condition& where);

    // What AddMessage knows of a conversation's rows: the largest sequence (none while it has no
    // numbered row) and whether a row without a sequence may be there. Kept while the file changed
    // only by this store's own inserts (see KnownRowsValid).
    struct CKnownRows {
        bool numbered = false;
        int64_t newest = 0;
        bool unnumbered = false;
    };
    // What is known holds inside one write transaction while nothing else wrote on the connection
    // since the store's last look or write; else it is forgotten. The connection's count of
    // changes (-1 without a connection).
    int64_t SyncKnownRows(sql::Table& t);
    // The conversation's known rows, looked up when unknown; null when the look-up failed.
    CKnownRows* KnownRows(sql::Table& t, const std::string& conversation);
    // After AddMessage wrote the conversation's row of the sequence, the count of changes synced
    // before it; `known` is the conversation's entry when AddMessage looked at it (null: found here).
    void KnowWritten(sql::Table& t, const std::string& conversation, int64_t sequence, int64_t changesBefore,
                     CKnownRows* known);
    static CKnownRows RowsOf(const sql::Table::RowView& row, int first);
    void Know(const std::string& conversation, const CKnownRows& rows);
    void ForgetKnownRows();
    void ClearKnown();  // m_known and its order

    std::unordered_map<std::string, CKnownRows> m_known;
    // the entries of the conversations last told to KnowConversations, in their order (null: none),
    // and the next one a batch will ask for
    std::vector<std::pair<std::string, CKnownRows*>> m_knownInOrder;
    size_t m_nextInOrder = 0;
    int64_t m_knownChanges = -1;
    unsigned m_knownVersion = 0;

    CStoreTable m_table{kRankMessages, "message", definition_message};
};
