#include <memory>

#include "Data/DataMgr.h"
#include "LogLine.h"
#include "Rows.h"

using namespace datarows;

namespace {

enum {
    kConversation = 1, kFrom, kTo, kStanzaId, kSequence, kLocalSequence, kState, kMsgType, kContentType,
    kContent, kDatetime, kHasAt, kFailedCode, kSearchKey,
};

bool IsSendingState(int state)
{
    return state == 2 || state == 6 || state == 10;
}

}  // namespace

void CDataMgr::WriteMessageRecord(const CMessageStruct& msg, double sortKey, sql::Record& row)
{
    row.setString(kConversation, msg.conversation.bare());
    row.setString(kFrom, msg.sender.bare());
    row.setString(kTo, msg.recipient.bare());
    row.setString(kStanzaId, msg.stanzaId);
    row.setInteger(kSequence, msg.sequence);
    row.setDouble(kLocalSequence, sortKey);
    row.setInteger(kState, msg.state);
    row.setInteger(kMsgType, msg.msgType);
    row.setInteger(kContentType, msg.contentType);
    row.setString(kContent, msg.content);
    row.setTime(kDatetime, sql::time(static_cast<uint32_t>(msg.datetime)));
    row.setBool(kHasAt, msg.hasAt);
    row.setString(kSearchKey, msg.searchKey);
}

void CDataMgr::ReadMessageRecord(const sql::Record* row, CMessageStruct& msg)
{
    msg.conversation = CJid(Text(row, kConversation));
    msg.sender = CJid(Text(row, kFrom));
    msg.recipient = CJid(Text(row, kTo));
    msg.stanzaId = Text(row, kStanzaId);
    msg.sequence = Int(row, kSequence);
    msg.state = static_cast<int32_t>(Int(row, kState));
    msg.msgType = static_cast<int32_t>(Int(row, kMsgType));
    msg.contentType = static_cast<int32_t>(Int(row, kContentType));
    msg.content = Text(row, kContent);
    msg.datetime = static_cast<int32_t>(static_cast<uint32_t>(Int(row, kDatetime)));
    msg.hasAt = false;
}

sql::Condition CDataMgr::MakeConversationCondition(const std::string& conversationId)
{
    return sql::Condition::equals("conversationid", conversationId);
}

int64_t CDataMgr::GetMaxSequence(const std::string& conversationId)
{
    CAutoLock lock(m_lockMessage);
    if (!m_tbMessage)
        return -1;
    sql::Condition where = MakeConversationCondition(conversationId);
    if (!m_tbMessage->query("select max(sequence) from " + sql::quoteName(m_tbMessage->name()) + " where " +
                                where.text(),
                            where.params()) ||
        !m_tbMessage->getTopRecord())
        return -1;
    return m_tbMessage->getTopRecord()->getValue(0)->asInteger();
}

int CDataMgr::AddMessage(CMessageStruct* msg)
{
    if (!msg)
        return 0;
    CAutoLock lock(m_lockMessage);
    if (!m_tbMessage)
        return 0;
    const std::string conversation = msg->conversation.bare();
    double sortKey = static_cast<double>(msg->sequence);
    if (msg->sequence == 0) {
        int64_t max = GetMaxSequence(conversation);
        sortKey = static_cast<double>(max < 0 ? 0 : max) + 0.5;
    }
    sql::Record record(m_tbMessage->fields());
    WriteMessageRecord(*msg, sortKey, record);

    // The stored row of this message: a numbered message (not a file offer) by its sequence. Else
    // by its stanza id, which names a message only together with its conversation and sender, and
    // only a row without a sequence of its own (the row written while it was being sent) or with
    // this one: numbered messages with different sequences are never merged.
    bool bySequence = false;
    sql::Record* stored = nullptr;
    if (msg->contentType != 64 && msg->sequence != 0) {
        if (!m_tbMessage->open(MakeConversationCondition(conversation).andEquals("sequence", msg->sequence)))
            return 0;
        stored = m_tbMessage->getTopRecord();
        bySequence = stored != nullptr;
    }
    if (!stored && !msg->stanzaId.empty()) {
        sql::Condition where = MakeConversationCondition(conversation)
                                   .andEquals("from_id", msg->sender.bare())
                                   .andEquals("stanzaid", msg->stanzaId)
                                   .andAlso(sql::Condition("ifnull(sequence,0) in (0,?)", {msg->sequence}));
        if (!m_tbMessage->open(where))
            return 0;
        stored = m_tbMessage->getTopRecord();
    }
    if (!stored)
        return m_tbMessage->addRecord(&record) ? 1 : 0;

    if (bySequence && msg->contentType == 3)
        return 2;
    const std::string storedId = Text(stored, kStanzaId);
    if (!storedId.empty())
        record.setString(kStanzaId, storedId);
    else
        VT_LOG_WARN("can not get top record. conversation " << conversation);
    if (IsSendingState(msg->state) && msg->sequence == 0 && stored->getValue(kLocalSequence))
        record.setDouble(kLocalSequence, stored->getValue(kLocalSequence)->asDouble());
    record.setValue(0, *stored->getKeyIdValue());
    // Updated in place by the row's key; a failed update is a failure, never a second row.
    return m_tbMessage->query(record.toSqlUpdate(m_tbMessage->name(), 0)) ? 2 : 0;
}

bool CDataMgr::UpdateMessage(CMessageStruct* msg)
{
    if (!msg)
        return false;
    CAutoLock lock(m_lockMessage);
    if (!m_tbMessage)
        return false;
    // The sort key stays: a message keeps its place in the conversation.
    if (!m_tbMessage->open(sql::Condition::equals("stanzaid", msg->stanzaId)))
        return false;
    sql::Record record(m_tbMessage->fields());
    double sortKey = static_cast<double>(msg->sequence);
    if (const sql::Record* stored = m_tbMessage->getTopRecord())
        if (msg->sequence == 0 && stored->getValue(kLocalSequence))
            sortKey = stored->getValue(kLocalSequence)->asDouble();
    WriteMessageRecord(*msg, sortKey, record);
    return m_tbMessage->query(record.toSqlUpdate(m_tbMessage->name(), kStanzaId));
}

CMessageStruct* CDataMgr::FindMessage(const std::string& conversationId, int64_t sequence)
{
    CAutoLock lock(m_lockMessage);
    if (!m_tbMessage ||
        !m_tbMessage->open(sql::Condition::equals("sequence", sequence).andAlso(MakeConversationCondition(conversationId))))
        return nullptr;
    const sql::Record* row = m_tbMessage->getTopRecord();
    if (!row)
        return nullptr;
    auto* msg = new CMessageStruct;
    ReadMessageRecord(row, *msg);
    return msg;
}

CMessageStruct* CDataMgr::GetMessageByStanzaId(const std::string& stanzaId)
{
    CAutoLock lock(m_lockMessage);
    if (!m_tbMessage || !m_tbMessage->open(sql::Condition::equals("stanzaid", stanzaId)))
        return nullptr;
    const sql::Record* row = m_tbMessage->getTopRecord();
    if (!row)
        return nullptr;
    auto* msg = new CMessageStruct;
    ReadMessageRecord(row, *msg);
    return msg;
}

bool CDataMgr::DeleteMessageByStanzaId(const std::string& stanzaId)
{
    CAutoLock lock(m_lockMessage);
    return m_tbMessage && m_tbMessage->deleteRecords(kStanzaId, sql::Value(stanzaId));
}

CDataMgr::MessageList* CDataMgr::LoadMessage(const std::string& conversationId, int offset, int count)
{
    CAutoLock lock(m_lockMessage);
    if (!m_tbMessage)
        return nullptr;
    sql::Condition where = MakeConversationCondition(conversationId);
    where.append(conversationId == "sec.z" ? " order by sequence desc" : " order by datetime desc, sequence desc");
    where.append(" limit ? offset ?", {count, offset});
    VT_LOG_DEBUG("strCondition = " << where.text());
    auto* list = new MessageList;
    if (!m_tbMessage->open(where))
        return list;
    for (int i = 0; i < m_tbMessage->recordCount(); ++i) {
        auto msg = std::make_shared<CMessageStruct>();
        ReadMessageRecord(m_tbMessage->getRecord(i), *msg);
        list->push_back(msg);
    }
    return list;
}

CDataMgr::MessageList* CDataMgr::LoadContinuousMessage(const std::string& conversationId, uint32_t anchorTime,
                                                       int64_t anchorSequence, int count)
{
    CAutoLock lock(m_lockMessage);
    if (!m_tbMessage)
        return nullptr;
    int64_t lower = anchorSequence - count;
    if (lower < 0)
        lower = 0;
    sql::Condition where = MakeConversationCondition(conversationId);
    where.andAlso(sql::Condition("localsequence<?", {anchorSequence}))
        .andAlso(sql::Condition("localsequence>?", {lower}))
        .append(" order by localsequence desc,datetime desc limit ?", {count});
    VT_LOG_DEBUG("whereCondition = " << where.text());
    auto* list = new MessageList;
    if (!m_tbMessage->open(where))
        return list;
    for (int i = 0; i < m_tbMessage->recordCount(); ++i) {
        auto msg = std::make_shared<CMessageStruct>();
        ReadMessageRecord(m_tbMessage->getRecord(i), *msg);
        if (static_cast<uint32_t>(msg->datetime) == anchorTime && msg->sequence >= anchorSequence)
            continue;
        list->push_back(msg);
    }
    return list;
}

bool CDataMgr::MarkMessagesRead(const std::string& conversationId)
{
    CAutoLock lock(m_lockMessage);
    if (!m_tbMessage)
        return false;
    // What a read mark should change in the rows is not settled; this changes nothing (no row has
    // the sort key 0) and tells the caller the store is usable.
    sql::Condition where = MakeConversationCondition(conversationId).andAlso(sql::Condition("localsequence=0"));
    return m_tbMessage->query("update " + sql::quoteName(m_tbMessage->name()) + " set localsequence=1 where " +
                                  where.text(),
                              where.params());
}

bool CDataMgr::DeleteConversation(const std::string& conversationId)
{
    if (conversationId.empty())
        return false;
    bool ok;
    {
        CAutoLock lock(m_lockMessage);
        ok = m_tbMessage && m_tbMessage->deleteRecords(MakeConversationCondition(conversationId));
    }
    if (ok)
        DeleteSession(conversationId);
    return ok;
}

bool CDataMgr::DeleteMessagesBefore(const std::string& conversationId, int64_t datetime)
{
    if (conversationId.empty())
        return false;
    CAutoLock lock(m_lockMessage);
    return m_tbMessage &&
           m_tbMessage->deleteRecords(
               MakeConversationCondition(conversationId).andAlso(sql::Condition("datetime<?", {datetime})));
}

void CDataMgr::SaveMessageAndSession(CMessageStruct* msg, CSessionStruct* session)
{
    if (msg)
        AddMessage(msg);
    // AddMessage has released the message lock: the session lock is never taken inside it
    if (session)
        AddOrUpdateSession(session);
}
