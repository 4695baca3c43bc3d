#include "Data/MessagesStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "LogFile/LogLine.h"
#include "Rows.h"

using namespace datarows;

namespace {

bool IsSendingState(MessageState state) {
    return state == MessageState::Sending || state == MessageState::SendCancelled ||
           state == MessageState::FileOpenFailed;
}

constexpr size_t kMostKnown = 20000;  // a session sync's conversations; forgotten at once beyond

// The look-up of a message's stored rows (see AddMessage): by its sequence, by its stanza id, or
// both; the values bound are (by sequence, sequence), then those of each condition.
std::string StoredRowQuery(const std::string& table, bool bySequence, bool byStanzaId) {
    const std::string sameSequence = "\"conversationid\"=? and \"sequence\"=?";
    const std::string sameId =
        "\"conversationid\"=? and \"from_id\"=? and \"stanzaid\"=? and ifnull(sequence,0) in (0,?)";
    std::string where = bySequence && byStanzaId ? "(" + sameSequence + ") or (" + sameId + ")"
                        : bySequence             ? sameSequence
                                                 : sameId;
    return "select *, ? and \"sequence\"=? as bysequence from " + sql::quoteName(table) + " where " + where;
}

bool FoundBySequence(const sql::Record* row) {
    const sql::Value* flag = row->getValue("bysequence");
    return flag && flag->asBool();
}

// The rows of the sequence first, each kind in the order of its rows: a few rows, ordered here
// rather than by a sorter the statement would make for every message.
std::vector<sql::Record*> StoredRowsInOrder(sql::Table& t) {
    std::vector<sql::Record*> rows;
    rows.reserve(static_cast<size_t>(t.recordCount()));
    for (int i = 0; i < t.recordCount(); ++i)
        rows.push_back(t.getRecord(i));
    std::sort(rows.begin(), rows.end(), [](const sql::Record* a, const sql::Record* b) {
        const bool sa = FoundBySequence(a), sb = FoundBySequence(b);
        if (sa != sb)
            return sa;
        return Int(a, 0) < Int(b, 0);
    });
    return rows;
}

// The data version of the file's main database: another connection's commit changes it.
unsigned DataVersion(sqlite3* db) {
    unsigned version = 0;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_DATA_VERSION, &version) != SQLITE_OK)
        return 0;
    return version;
}

// The select over the ids, bound as the rows of ids(c), in runs of a few hundred; each row of each
// run to `each`. False when a query fails.
bool SelectInRuns(sql::Table& t, const std::vector<std::string>& ids, const std::string& select,
                  const sql::Table::RowHandler& each) {
    constexpr size_t kRun = 256;
    auto text = [&](size_t n) {
        std::string values;
        for (size_t i = 0; i < n; ++i)
            values += i ? ",(?)" : "(?)";
        return "with ids(c) as (values " + values + ") " + select;
    };
    const std::string whole = text(kRun);
    for (size_t from = 0; from < ids.size(); from += kRun) {
        const size_t n = std::min(kRun, ids.size() - from);
        sql::Params params(ids.begin() + static_cast<std::ptrdiff_t>(from),
                           ids.begin() + static_cast<std::ptrdiff_t>(from + n));
        if (!t.queryEach(n == kRun ? whole : text(n), params, each))
            return false;
    }
    return true;
}

}  // namespace

void CMessagesStore::Open(sql::Database& account) {
    CAutoLock lock(m_table.Lock());
    ForgetKnownRows();
    m_table.Open(account);
}

void CMessagesStore::Release() {
    CAutoLock lock(m_table.Lock());
    ForgetKnownRows();
    m_table.Release();
}

void CMessagesStore::ForgetKnownRows() {
    ClearKnown();
    m_knownChanges = -1;
}

void CMessagesStore::ClearKnown() {
    m_known.clear();
    m_knownInOrder.clear();
    m_nextInOrder = 0;
}

int64_t CMessagesStore::SyncKnownRows(sql::Table& t) {
    sqlite3* db = t.getHandle();
    const int64_t changes = db ? sqlite3_total_changes64(db) : -1;
    // Only a write transaction keeps other connections off the file until it ends.
    const bool writing = db && sqlite3_txn_state(db, "main") == SQLITE_TXN_WRITE;
    const unsigned version = db ? DataVersion(db) : 0;
    if (!writing || changes != m_knownChanges || version != m_knownVersion)
        ClearKnown();
    m_knownChanges = changes;
    m_knownVersion = version;
    return changes;
}

// The look-up's newest sequence and whether an unnumbered row is there, from column `first` on.
CMessagesStore::CKnownRows CMessagesStore::RowsOf(const sql::Table::RowView& row, int first) {
    CKnownRows rows;
    rows.numbered = first < row.columnCount() && !row.isNull(first);
    rows.newest = rows.numbered ? row.asInteger(first) : 0;
    rows.unnumbered = first + 1 >= row.columnCount() || row.asInteger(first + 1) != 0;
    return rows;
}

void CMessagesStore::Know(const std::string& conversation, const CKnownRows& rows) {
    if (m_known.size() >= kMostKnown)
        ClearKnown();
    m_known[conversation] = rows;
}

CMessagesStore::CKnownRows* CMessagesStore::KnownRows(sql::Table& t, const std::string& conversation) {
    // a batch asks in the order it was told: its next conversation's rows are at hand
    if (m_nextInOrder < m_knownInOrder.size() && m_knownInOrder[m_nextInOrder].first == conversation)
        if (CKnownRows* rows = m_knownInOrder[m_nextInOrder++].second)
            return rows;
    if (auto it = m_known.find(conversation); it != m_known.end())
        return &it->second;
    static const std::string kLook = "select (select max(sequence) from " + sql::quoteName(t.name()) +
                                     " where conversationid=?1), exists(select 1 from " +
                                     sql::quoteName(t.name()) +
                                     " where conversationid=?1 and (sequence is null or sequence=0))";
    bool found = false;
    CKnownRows rows;
    if (!t.queryEach(kLook, {conversation},
                     [&](const sql::Table::RowView& row) {
                         if (!found)
                             rows = RowsOf(row, 0);
                         found = true;
                     }) ||
        !found)
        return nullptr;
    Know(conversation, rows);
    m_knownVersion = DataVersion(t.getHandle());  // what was read now, in the transaction's view
    return &m_known[conversation];
}

void CMessagesStore::KnowConversations(const std::vector<std::string>& conversationIds) {
    CAutoLock lock(m_table.Lock());
    sql::Table* t = m_table.Get();
    if (!t)
        return;
    SyncKnownRows(*t);
    std::vector<std::string> unknown;
    for (const std::string& id : conversationIds)
        if (!m_known.count(id))
            unknown.push_back(id);
    std::sort(unknown.begin(), unknown.end());
    unknown.erase(std::unique(unknown.begin(), unknown.end()), unknown.end());
    m_known.reserve(std::min(m_known.size() + unknown.size(), kMostKnown));
    // each conversation by its own look-ups in the index, as KnownRows looks
    const std::string table = sql::quoteName(t->name());
    if (!SelectInRuns(*t, unknown,
                      "select c, (select max(sequence) from " + table +
                          " where conversationid=ids.c), exists(select 1 from " + table +
                          " where conversationid=ids.c and (sequence is null or sequence=0)) from ids",
                      [&](const sql::Table::RowView& row) { Know(row.asString(0), RowsOf(row, 1)); }))
        return;
    m_knownVersion = DataVersion(t->getHandle());  // what was read now, in the transaction's view
    // the entries in the order the batch will ask for them (they stay where they are until cleared)
    m_knownInOrder.clear();
    m_nextInOrder = 0;
    m_knownInOrder.reserve(conversationIds.size());
    for (const std::string& id : conversationIds) {
        auto it = m_known.find(id);
        m_knownInOrder.emplace_back(id, it != m_known.end() ? &it->second : nullptr);
    }
}

void CMessagesStore::KnowWritten(sql::Table& t, const std::string& conversation, int64_t sequence,
                                 int64_t changesBefore, CKnownRows* known) {
    // still known when the one row written is all that changed since what was known
    sqlite3* db = t.getHandle();
    if (!db || changesBefore < 0 || m_knownChanges != changesBefore ||
        sqlite3_total_changes64(db) != changesBefore + 1 || DataVersion(db) != m_knownVersion) {
        ForgetKnownRows();
        return;
    }
    m_knownChanges = changesBefore + 1;
    if (!known) {
        auto it = m_known.find(conversation);
        if (it == m_known.end())
            return;
        known = &it->second;
    }
    CKnownRows& rows = *known;
    if (sequence == 0) {
        rows.unnumbered = true;
    } else if (!rows.numbered || sequence > rows.newest) {
        rows.numbered = true;
        rows.newest = sequence;
    }
}

sql::Condition CMessagesStore::ConversationIs(const std::string& conversationId) {
    return sql::Condition::equals("conversationid", conversationId);
}

sql::Condition CMessagesStore::StanzaIdIs(const std::string& stanzaId, const std::string& conversationId,
                                          const std::string& senderBareJid) {
    sql::Condition where = sql::Condition::equals("stanzaid", stanzaId);
    if (!conversationId.empty())
        where.andAlso(ConversationIs(conversationId));
    if (!senderBareJid.empty())
        where.andEquals("from_id", senderBareJid);
    return where;
}

int64_t CMessagesStore::GetMaxSequence(const std::string& conversationId) {
    CAutoLock lock(m_table.Lock());
    sql::Table* t = m_table.Get();
    if (!t)
        return -1;
    sql::Condition where = ConversationIs(conversationId);
    if (!t->query("select max(sequence) from " + sql::quoteName(t->name()) + " where " + where.text(),
                  where.params()) ||
        !t->getTopRecord())
        return -1;
    return t->getTopRecord()->getValue(0)->asInteger();
}

bool CMessagesStore::GetMaxSequences(const std::vector<std::string>& conversationIds,
                                     std::unordered_map<std::string, int64_t>& out) {
    CAutoLock lock(m_table.Lock());
    sql::Table* t = m_table.Get();
    if (!t)
        return false;
    // each conversation's newest sequence by its own look-up in the index, as GetMaxSequence finds it
    return SelectInRuns(*t, conversationIds,
                        "select c, (select max(sequence) from " + sql::quoteName(t->name()) +
                            " where conversationid=ids.c) from ids",
                        [&](const sql::Table::RowView& row) { out[row.asString(0)] = row.asInteger(1); });
}

int CMessagesStore::AddMessage(CMessageStruct* msg) {
    if (!msg)
        return 0;
    CAutoLock lock(m_table.Lock());
    sql::Table* t = m_table.Get();
    if (!t)
        return 0;
    const std::string conversation = msg->conversation.bare();
    double sortKey = static_cast<double>(msg->sequence);
    if (msg->sequence == 0) {
        int64_t max = GetMaxSequence(conversation);
        sortKey = static_cast<double>(max < 0 ? 0 : max) + 0.5;
    }
    sql::Record record(t->fields());
    WriteMessage(*msg, sortKey, record);

    // The stored row of this message: a numbered message (not a file offer) by its sequence. Else
    // by its stanza id, which names a message only together with its conversation and sender, and
    // only a row without a sequence of its own (the row written while it was being sent) or with
    // this one: numbered messages with different sequences are never merged. Both in one query:
    // the rows of the sequence first, each kind in the order of its rows.
    const bool bySequence = msg->contentType != ContentType::PeerFile && msg->sequence != 0;
    const bool byStanzaId = !msg->stanzaId.empty();
    const int64_t changesBefore = SyncKnownRows(*t);
    bool mayBeStored = bySequence || byStanzaId;
    CKnownRows* known = nullptr;  // what is known of the conversation, when it was looked at
    if (mayBeStored) {
        // Known new: no row at its sequence and none without a sequence, so nothing to look up.
        known = KnownRows(*t, conversation);
        if (known && !known->unnumbered &&
            (msg->sequence == 0 || !known->numbered || msg->sequence > known->newest))
            mayBeStored = false;
    }
    // After a write: what is known of the conversation takes its row.
    auto written = [&](bool ok) {
        if (ok)
            KnowWritten(*t, conversation, msg->sequence, changesBefore, known);
        else
            ForgetKnownRows();
        return ok;
    };
    sql::Record* stored = nullptr;
    bool foundBySequence = false;
    if (mayBeStored) {
        static const std::string kQueries[] = {StoredRowQuery(t->name(), false, true),
                                               StoredRowQuery(t->name(), true, false),
                                               StoredRowQuery(t->name(), true, true)};
        sql::Params params{bySequence, msg->sequence};
        if (bySequence)
            params.insert(params.end(), {conversation, msg->sequence});
        if (byStanzaId)
            params.insert(params.end(), {conversation, msg->sender.bare(), msg->stanzaId, msg->sequence});
        if (!t->query(kQueries[!bySequence ? 0 : byStanzaId ? 2 : 1], params))
            return 0;
        const std::vector<sql::Record*> rows = StoredRowsInOrder(*t);
        // A row of this very message (same stanza id) comes before another message's row at its sequence.
        for (size_t i = 0; i < rows.size() && !stored; ++i)
            if (byStanzaId && Text(rows[i], kMsgStanzaId) == msg->stanzaId)
                stored = rows[i];
        if (!stored && !rows.empty())
            stored = rows.front();
        foundBySequence = stored && FoundBySequence(stored);
    }
    // Another message holds the sequence (the service numbered anew): both are kept, each in a row.
    if (stored && foundBySequence && byStanzaId) {
        const std::string storedId = Text(stored, kMsgStanzaId);
        if (!storedId.empty() && storedId != msg->stanzaId) {
            VT_LOG_WARN("sequence " << msg->sequence << " of " << conversation << " holds " << storedId
                                    << ", kept beside " << msg->stanzaId);
            stored = nullptr;
        }
    }
    if (!stored)
        return written(t->addRecord(&record)) ? 1 : 0;

    if (foundBySequence && msg->contentType == ContentType::File)
        return 2;
    const std::string storedId = Text(stored, kMsgStanzaId);
    if (!storedId.empty())
        record.setString(kMsgStanzaId, storedId);
    else
        VT_LOG_WARN("can not get top record. conversation " << conversation);
    if (IsSendingState(msg->state) && msg->sequence == 0 && stored->getValue(kMsgLocalSequence))
        record.setDouble(kMsgLocalSequence, stored->getValue(kMsgLocalSequence)->asDouble());
    record.setValue(0, *stored->getKeyIdValue());
    // Updated in place by the row's key; a failed update is a failure, never a second row.
    return written(t->updateRecord(&record)) ? 2 : 0;
}

bool CMessagesStore::UpdateMessage(CMessageStruct* msg) {
    if (!msg)
        return false;
    CAutoLock lock(m_table.Lock());
    sql::Table* t = m_table.Get();
    if (!t || !t->open(StanzaIdIs(msg->stanzaId, msg->conversation.bare(), msg->sender.bare())))
        return false;
    // The sort key stays: a message keeps its place in the conversation.
    std::vector<sql::Record> rows;
    for (int i = 0; i < t->recordCount(); ++i)
        rows.push_back(*t->getRecord(i));
    for (const sql::Record& stored : rows) {
        sql::Record record(t->fields());
        double sortKey = static_cast<double>(msg->sequence);
        if (msg->sequence == 0 && stored.getValue(kMsgLocalSequence))
            sortKey = stored.getValue(kMsgLocalSequence)->asDouble();
        WriteMessage(*msg, sortKey, record);
        record.setValue(0, *stored.getKeyIdValue());
        if (!t->updateRecord(&record))
            return false;
    }
    return true;
}

std::unique_ptr<CMessageStruct> CMessagesStore::FindFirst(const sql::Condition& where) {
    CAutoLock lock(m_table.Lock());
    sql::Table* t = m_table.Get();
    if (!t || !t->open(where))
        return nullptr;
    const sql::Record* row = t->getTopRecord();
    if (!row)
        return nullptr;
    auto msg = std::make_unique<CMessageStruct>();
    ReadMessage(row, *msg);
    return msg;
}

std::unique_ptr<CMessageStruct> CMessagesStore::FindMessage(const std::string& conversationId,
                                                            int64_t sequence) {
    return FindFirst(sql::Condition::equals("sequence", sequence).andAlso(ConversationIs(conversationId)));
}

std::unique_ptr<CMessageStruct> CMessagesStore::GetMessageByStanzaId(const std::string& stanzaId,
                                                                     const std::string& conversationId,
                                                                     const std::string& senderBareJid) {
    return FindFirst(StanzaIdIs(stanzaId, conversationId, senderBareJid));
}

bool CMessagesStore::DeleteMessageByStanzaId(const std::string& stanzaId, const std::string& conversationId,
                                             const std::string& senderBareJid) {
    CAutoLock lock(m_table.Lock());
    sql::Table* t = m_table.Get();
    return t && t->deleteRecords(StanzaIdIs(stanzaId, conversationId, senderBareJid));
}

std::vector<std::string> CMessagesStore::GetUnsentStanzaIds(const std::string& senderBareJid) {
    CAutoLock lock(m_table.Lock());
    sql::Table* t = m_table.Get();
    std::vector<std::string> ids;
    if (!t)
        return ids;
    // the ids alone: after a long time offline the unsent messages are many, and whole rows would
    // bring all their texts into memory to read one column
    sql::Condition where = sql::Condition::equals("msgstate", 2).andEquals("from_id", senderBareJid);
    if (!t->query("select stanzaid from " + sql::quoteName(t->name()) + " where " + where.text() +
                      " and ifnull(sequence,0) = 0 order by datetime",
                  where.params()))
        return ids;
    for (int i = 0; i < t->recordCount(); ++i)
        ids.push_back(Text(t->getRecord(i), 0));
    return ids;
}

std::unique_ptr<MessageList> CMessagesStore::LoadMessage(const std::string& conversationId, int offset,
                                                         int count) {
    CAutoLock lock(m_table.Lock());
    sql::Table* t = m_table.Get();
    if (!t)
        return nullptr;
    sql::Condition where = ConversationIs(conversationId);
    where.append(conversationId == "sec.z" ? " order by sequence desc"
                                           : " order by datetime desc, sequence desc");
    where.append(" limit ? offset ?", {count, offset});
    VT_LOG_DEBUG("strCondition = " << where.text());
    if (!t->open(where))
        return std::make_unique<MessageList>();
    return ReadMessages(*t);
}

std::unique_ptr<MessageList> CMessagesStore::LoadContinuousMessage(const std::string& conversationId,
                                                                   uint32_t anchorTime,
                                                                   int64_t anchorSequence, int count) {
    CAutoLock lock(m_table.Lock());
    sql::Table* t = m_table.Get();
    if (!t)
        return nullptr;
    int64_t lower = anchorSequence - count;
    if (lower < 0)
        lower = 0;
    sql::Condition where = ConversationIs(conversationId);
    where.andAlso(sql::Condition("localsequence<?", {anchorSequence}))
        .andAlso(sql::Condition("localsequence>?", {lower}))
        .append(" order by localsequence desc,datetime desc limit ?", {count});
    VT_LOG_DEBUG("whereCondition = " << where.text());
    if (!t->open(where))
        return std::make_unique<MessageList>();
    return ReadMessages(*t, [&](const CMessageStruct& msg) {
        return static_cast<uint32_t>(msg.datetime) != anchorTime || msg.sequence < anchorSequence;
    });
}

bool CMessagesStore::MarkMessagesRead(const std::string& conversationId) {
    CAutoLock lock(m_table.Lock());
    sql::Table* t = m_table.Get();
    if (!t)
        return false;
    // What a read mark should change in the rows is not settled; this changes nothing (no row has
    // the sort key 0) and tells the caller the store is usable.
    sql::Condition where = ConversationIs(conversationId).andAlso(sql::Condition("localsequence=0"));
    return t->query("update " + sql::quoteName(t->name()) + " set localsequence=1 where " + where.text(),
                    where.params());
}

bool CMessagesStore::DeleteConversation(const std::string& conversationId) {
    if (conversationId.empty())
        return false;
    CAutoLock lock(m_table.Lock());
    sql::Table* t = m_table.Get();
    return t && t->deleteRecords(ConversationIs(conversationId));
}

bool CMessagesStore::DeleteMessagesBefore(const std::string& conversationId, int64_t datetime) {
    if (conversationId.empty())
        return false;
    CAutoLock lock(m_table.Lock());
    sql::Table* t = m_table.Get();
    return t &&
           t->deleteRecords(ConversationIs(conversationId).andAlso(sql::Condition("datetime<?", {datetime})));
}
