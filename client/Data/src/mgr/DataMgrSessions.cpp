/*
 * Keeps one row per conversation with its last message, unread count, first unread mention, draft
 * and pin weight. Incoming messages go through AddOrUpdateSession, which looks up the row by the
 * bare jid and lets WriteSessionRecord merge the new values into it, sparing the draft, an
 * existing mention and a pin. ReadSessionRecord turns rows back into structs for the getters. The
 * methods share m_tbSession and the rows it last opened, so m_lockSession must stay held from the
 * open to the last use of a row. Some of them call each other with that lock held, so it must be
 * re-entrant.
 */
#include <memory>

#include "Data/DataMgr.h"
#include "LogLine.h"
#include "Rows.h"

using namespace datarows;

namespace {

enum {
    // Positions in the session row, from kPeer at 1 to kWeight at 17. They must follow the table's
    // field order: a name added or removed in the middle shifts all later ones.
    kPeer = 1, kLastMsgId, kStanzaId, kFrom, kTo, kTitle, kMsgStatus, kMsgType, kContentType, kContent, kTime,
    kUnreadCount, kAtFromJid, kAtMsgSeq, kDraft, kDraftTime, kWeight,
};

sql::Condition PeerIs(const std::string& peer)
{
    return sql::Condition::equals("jid", peer);
}

}  // namespace

// The row may be a stored one or a fresh one. For a stored row the old mention and weight decide
// what is overwritten, so it must be passed with its current values loaded.
void CDataMgr::WriteSessionRecord(const CSessionStruct& session, sql::Record& row)
{
    row.setString(kPeer, session.conversation.bare());
    row.setInteger(kLastMsgId, session.lastSequence);
    row.setString(kStanzaId, session.stanzaId);
    row.setString(kFrom, session.sender.bare());
    row.setString(kTo, session.recipient.bare());
    row.setString(kTitle, session.title);
    row.setInteger(kMsgStatus, session.state);
    row.setInteger(kMsgType, session.msgType);
    row.setInteger(kContentType, session.contentType);
    row.setString(kContent, session.content);
    // The cast through uint32_t keeps times past 2147483647 positive in the store;
    // ReadSessionRecord casts the same way back.
    row.setTime(kTime, sql::time(static_cast<uint32_t>(session.time)));
    row.setInteger(kUnreadCount, session.unreadCount);
    // The first unread mention stays until the conversation is read.
    const sql::Value* at = row.getValue(kAtFromJid);
    // With a stored mention from one member, a later mention by another changes neither sender nor
    // sequence. ClearSessionUnread empties the column, and the next mention is taken again.
    if (!session.atSender.bare().empty() && (!at || at->asString().empty())) {
        row.setString(kAtFromJid, session.atSender.bare());
        row.setInteger(kAtMsgSeq, session.atSequence);
    }
    // A pinned conversation stays pinned; the draft is written by SaveDraft only.
    const sql::Value* weight = row.getValue(kWeight);
    // A stored weight of 3 survives a session with weight 0, so a new message does not unpin.
    // Unpinning goes through UpdateSessionColumns.
    if (!weight || weight->asInteger() == 0)
        row.setInteger(kWeight, session.weight);
}

void CDataMgr::ReadSessionRecord(const sql::Record* row, CSessionStruct& s)
{
    s.conversation = CJid(Text(row, kPeer));
    s.lastSequence = Int(row, kLastMsgId);
    s.stanzaId = Text(row, kStanzaId);
    s.sender = CJid(Text(row, kFrom));
    s.recipient = CJid(Text(row, kTo));
    s.state = static_cast<int32_t>(Int(row, kMsgStatus));
    s.msgType = static_cast<int32_t>(Int(row, kMsgType));
    s.contentType = static_cast<int32_t>(Int(row, kContentType));
    s.content = Text(row, kContent);
    s.time = static_cast<int32_t>(static_cast<uint32_t>(Int(row, kTime)));
    s.unreadCount = static_cast<int32_t>(Int(row, kUnreadCount));
    s.atSender = CJid(Text(row, kAtFromJid));
    const sql::Value* seq = row->getValue(kAtMsgSeq);
    // A null sequence reads as -1, the value ClearSessionUnread also writes, and not as the 0 that
    // Int would give.
    s.atSequence = seq && !seq->isNull() ? seq->asInteger() : -1;
    s.draft = Text(row, kDraft);
    s.weight = static_cast<int32_t>(Int(row, kWeight));
}

bool CDataMgr::AddOrUpdateSession(CSessionStruct* session)
{
    if (!session)
        return false;
    CAutoLock lock(m_lockSession);
    if (!m_tbSession)
        return false;
    std::string peer = session->conversation.bare();
    if (peer.empty()) {
        // The other party of the last message.
        bool fromSelf = session->sender.username() == GetAccountUserName();
        peer = fromSelf ? session->recipient.bare() : session->sender.bare();
        // The caller's session is changed as well: it carries the derived conversation after the
        // call.
        session->conversation = CJid(peer);
    }
    if (!m_tbSession->open(PeerIs(peer)))
        return false;
    if (sql::Record* stored = m_tbSession->getTopRecord()) {
        int64_t storedLast = Int(stored, kLastMsgId);
        // Compared only when both sequences are positive. With 7 stored, 5 is refused and 7
        // rewrites the row; an incoming 0 carries no order and also overwrites. A refusal returns
        // false, just as a failed write does, and leaves the unread count untouched.
        if (session->lastSequence > 0 && storedLast > 0 && storedLast > session->lastSequence)
            return false;  // an older message never replaces the newer last message
        WriteSessionRecord(*session, *stored);
        return m_tbSession->query(stored->toSqlUpdate(m_tbSession->name(), 0));
    }
    sql::Record fresh(m_tbSession->fields());
    WriteSessionRecord(*session, fresh);
    return m_tbSession->query(fresh.toSqlInsert(m_tbSession->name()));
}

bool CDataMgr::UpdateSession(CSessionStruct* session)
{
    if (!session)
        return false;
    CAutoLock lock(m_lockSession);
    // Unlike AddOrUpdateSession, this neither derives the peer nor compares sequences nor inserts:
    // an existing row is overwritten even by an older message.
    if (!m_tbSession || !m_tbSession->open(PeerIs(session->conversation.bare())))
        return false;
    sql::Record* stored = m_tbSession->getTopRecord();
    if (!stored)
        return false;
    WriteSessionRecord(*session, *stored);
    return m_tbSession->query(stored->toSqlUpdate(m_tbSession->name(), 0));
}

bool CDataMgr::DeleteSession(const std::string& peer)
{
    CAutoLock lock(m_lockSession);
    return m_tbSession && m_tbSession->deleteRecords(PeerIs(peer));
}

std::vector<std::shared_ptr<CSessionStruct>>* CDataMgr::GetSessions(int offset, int count)
{
    CAutoLock lock(m_lockSession);
    if (!m_tbSession)
        return nullptr;
    // Pinned conversations come first, the latest pin on top, then the rest by newest time. The
    // first bound number is the offset: 20 and 10 skip twenty rows and return up to ten.
    std::string sql = "select * from " + sql::quoteName(m_tbSession->name()) +
                      " order by weight desc,time desc limit ?,?";
    VT_LOG_DEBUG("strSql = " << sql);
    // An empty page gives null, the same as a failed query. A list that is returned belongs to the
    // caller, who must delete it.
    if (!m_tbSession->query(sql, {offset, count}) || m_tbSession->recordCount() == 0)
        return nullptr;
    auto* list = new std::vector<std::shared_ptr<CSessionStruct>>;
    for (int i = 0; i < m_tbSession->recordCount(); ++i) {
        auto s = std::make_shared<CSessionStruct>();
        ReadSessionRecord(m_tbSession->getRecord(i), *s);
        list->push_back(s);
    }
    // Error messages show the stored message's current state and text.
    for (auto& s : *list) {
        if (s->msgType != 2 || s->lastSequence <= 0)
            continue;
        // The session lock is still held during this lookup. If the message is not found, the
        // session keeps the values of its row; its place in the list follows the row's time either
        // way.
        std::unique_ptr<CMessageStruct> msg(GetMessageByStanzaId(s->stanzaId));
        if (!msg)
            continue;
        s->stanzaId = msg->stanzaId;
        s->sender = msg->sender;
        s->recipient = msg->recipient;
        s->state = msg->state;
        s->msgType = msg->msgType;
        s->contentType = msg->contentType;
        s->content = msg->content;
        s->time = msg->datetime;
    }
    return list;
}

std::shared_ptr<CSessionStruct> CDataMgr::GetSession(const std::string& peer)
{
    CAutoLock lock(m_lockSession);
    if (!m_tbSession || !m_tbSession->open(PeerIs(peer)) || !m_tbSession->getTopRecord())
        return nullptr;
    auto s = std::make_shared<CSessionStruct>();
    ReadSessionRecord(m_tbSession->getTopRecord(), *s);
    return s;
}

CSessionStruct* CDataMgr::GetSessionByStanzaId(const std::string& stanzaId)
{
    CAutoLock lock(m_lockSession);
    // The row holds only the id of the last message, so the id of an earlier message finds
    // nothing. The caller owns the returned object.
    if (!m_tbSession || !m_tbSession->open(sql::Condition::equals("stanzaid", stanzaId)) ||
        !m_tbSession->getTopRecord())
        return nullptr;
    auto* s = new CSessionStruct;
    ReadSessionRecord(m_tbSession->getTopRecord(), *s);
    return s;
}

bool CDataMgr::ClearSessionUnread(const std::string& peer)
{
    CAutoLock lock(m_lockSession);
    if (!m_tbSession)
        return false;
    // Emptying atfromjid is what lets WriteSessionRecord record the next mention.
    return m_tbSession->query("update " + sql::quoteName(m_tbSession->name()) +
                                  " set unreadcount='0', atfromjid='', natmsgseq='-1', msgstatus='1' where jid=?",
                              {peer});
}

int64_t CDataMgr::GetMaxSessionWeight()
{
    CAutoLock lock(m_lockSession);
    // Without a pinned conversation the result is 0, so the first pin gets weight 1.
    if (!m_tbSession || !m_tbSession->open("weight>0", "weight desc") || !m_tbSession->getTopRecord())
        return 0;
    return Int(m_tbSession->getTopRecord(), kWeight);
}

bool CDataMgr::UpdateSessionColumns(const std::string& peer, bool pin)
{
    CAutoLock lock(m_lockSession);
    if (!m_tbSession || !m_tbSession->open(PeerIs(peer)) || !m_tbSession->getTopRecord())
        return false;
    const sql::Value* w = m_tbSession->getTopRecord()->getValue(kWeight);
    int64_t weight = w && !w->isNull() ? w->asInteger() : -1;
    const std::string update = "update " + sql::quoteName(m_tbSession->name()) + " set weight=? where jid=?";
    // GetMaxSessionWeight locks again and reopens the same table object, so nothing may be read
    // from the earlier row after this call. With pins at 1 and 2 the new weight is 3; pinning a
    // pinned conversation again moves it to the top.
    if (pin)
        return m_tbSession->query(update, {GetMaxSessionWeight() + 1, peer});
    // A weight of 0 or null is already unpinned, and the call succeeds without a write.
    if (weight > 0)
        return m_tbSession->query(update, {0, peer});
    return true;
}

int64_t CDataMgr::GetSessionTime(const std::string& peer)
{
    CAutoLock lock(m_lockSession);
    if (!m_tbSession || !m_tbSession->open(PeerIs(peer), "time") || !m_tbSession->getTopRecord())
        return 0;
    // Returns the stored number without the 32-bit narrowing of ReadSessionRecord; 0 means no such
    // conversation.
    return Int(m_tbSession->getTopRecord(), kTime);
}

void CDataMgr::SaveDraft(const std::map<std::string, std::string>& drafts)
{
    std::unique_ptr<CTransaction> transaction;
    // Eleven or more drafts share one transaction; up to ten are written one by one. It is opened
    // before the session lock is taken and committed after the lock is released.
    if (drafts.size() > 10)
        transaction = std::make_unique<CTransaction>(*this);
    {
        CAutoLock lock(m_lockSession);
        if (!m_tbSession)
            return;
        for (const auto& [peer, draft] : drafts) {
            if (!m_tbSession->open(PeerIs(peer)))
                continue;
            if (sql::Record* row = m_tbSession->getTopRecord()) {
                // An empty draft clears the stored one; the row itself stays.
                row->setString(kDraft, draft);
                m_tbSession->updateRecord(row);
            } else if (!draft.empty()) {
                // A conversation without messages yet keeps its draft in a row of its own.
                CSessionStruct s;
                s.conversation = CJid(peer);
                s.unreadCount = 0;
                sql::Record fresh(m_tbSession->fields());
                WriteSessionRecord(s, fresh);
                // Set separately because WriteSessionRecord leaves the draft column alone. For the
                // same reason the draft survives when a first message later updates this row.
                fresh.setString(kDraft, draft);
                m_tbSession->addRecord(&fresh);
            }
        }
    }
    if (transaction)
        transaction->Commit();
}
