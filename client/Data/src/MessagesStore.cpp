#include "Data/MessagesStore.h"

#include <algorithm>
#include <vector>

#include "LogFile/LogLine.h"
#include "Rows.h"

using namespace datarows;

namespace {

bool IsSendingState(int state) { return state == 2 || state == 6 || state == 10; }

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

}  // namespace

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
    constexpr size_t kRun = 256;
    CAutoLock lock(m_table.Lock());
    sql::Table* t = m_table.Get();
    if (!t)
        return false;
    // each conversation's newest sequence by its own look-up in the index, as GetMaxSequence finds it
    auto text = [&](size_t n) {
        std::string values;
        for (size_t i = 0; i < n; ++i)
            values += i ? ",(?)" : "(?)";
        return "with ids(c) as (values " + values + ") select c, (select max(sequence) from " +
               sql::quoteName(t->name()) + " where conversationid=ids.c) from ids";
    };
    const std::string whole = text(kRun);
    for (size_t from = 0; from < conversationIds.size(); from += kRun) {
        const size_t n = std::min(kRun, conversationIds.size() - from);
        sql::Params params(conversationIds.begin() + static_cast<std::ptrdiff_t>(from),
                           conversationIds.begin() + static_cast<std::ptrdiff_t>(from + n));
        if (!t->query(n == kRun ? whole : text(n), params))
            return false;
        for (int i = 0; i < t->recordCount(); ++i) {
            const sql::Record* row = t->getRecord(i);
            out[row->getValue(0)->asString()] = row->getValue(1)->asInteger();
        }
    }
    return true;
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
    const bool bySequence = msg->contentType != 64 && msg->sequence != 0;
    const bool byStanzaId = !msg->stanzaId.empty();
    sql::Record* stored = nullptr;
    bool foundBySequence = false;
    if (bySequence || byStanzaId) {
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
        return t->addRecord(&record) ? 1 : 0;

    if (foundBySequence && msg->contentType == 3)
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
    return t->updateRecord(&record) ? 2 : 0;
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
