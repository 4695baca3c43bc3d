/*
 * Stores notices and the per-receiver delivery state of each in two local tables, one lock per
 * table. The state number decides which side a notice belongs to, so the sent and received queries
 * differ only in their state condition. List queries go through QueryReliableNotices, which turns
 * rows into objects while the lock is held, because each open() on the shared table object
 * replaces its current rows. Results come back as raw pointers that the caller has to delete.
 */
#include <memory>

#include "Data/DataMgr.h"
#include "Rows.h"

using namespace datarows;

namespace {

// Reads by column position, so the numbers must stay in step with the ones AddReliableNotice
// writes. It needs a full row from open(); a select with its own column list would shift the
// positions.
std::shared_ptr<stReliableNotice> NoticeFromRow(const sql::Record* r)
{
    auto n = std::make_shared<stReliableNotice>();
    n->id = Text(r, 1);
    n->from = Text(r, 2);
    n->sequence = Int(r, 3);
    n->datetime = static_cast<int32_t>(Int(r, 4));
    n->subject = Text(r, 5);
    n->details = Text(r, 6);
    n->state = static_cast<int32_t>(Int(r, 7));
    n->recvtime = static_cast<int32_t>(Int(r, 8));
    n->orgid = Text(r, 9);
    return n;
}

// Received notices are states 3 and 4, the user's own below 3.
sql::Condition Received()
{
    return sql::Condition("state>=3");
}

}  // namespace

bool CDataMgr::AddReliableNotice(const stReliableNotice* notice)
{
    if (!notice)
        return false;
    CAutoLock lock(m_lockReliableNotice);
    if (!m_tbReliableNotice || !m_tbReliableNotice->open(sql::Condition::equals("remoteid", notice->id)))
        return false;
    // One row per notice: a changed state updates it. A received notice never goes back from read
    // to unread.
    sql::Record* row = nullptr;
    for (int i = 0; i < m_tbReliableNotice->recordCount(); ++i) {
        sql::Record* r = m_tbReliableNotice->getRecord(i);
        // The same remoteid may have one row on each side, so a match needs the same side. With a
        // stored state of 1 and an incoming 3, the row counts as sent and the notice as received;
        // the row is passed over and a second one is added.
        bool sent = Int(r, 7) < 3;
        if (sent == (notice->state < 3)) {
            row = r;
            break;
        }
    }
    if (row) {
        int64_t stored = Int(row, 7);
        if (stored == notice->state || (stored == stReliableNotice::kRead && notice->state == stReliableNotice::kUnread))
            return true;
        // Only the state changes on a stored notice; its subject, details and times stay as first
        // written.
        row->setInteger(7, notice->state);
        return m_tbReliableNotice->updateRecord(row);
    }
    sql::Record r(m_tbReliableNotice->fields());
    r.setString(1, notice->id);
    r.setString(2, notice->from);
    r.setTime(3, sql::time(notice->sequence));
    r.setTime(4, sql::time(static_cast<uint32_t>(notice->datetime)));
    r.setString(5, notice->subject);
    r.setString(6, notice->details);
    r.setInteger(7, notice->state);
    r.setTime(8, sql::time(static_cast<uint32_t>(notice->recvtime)));
    r.setString(9, notice->orgid);
    return m_tbReliableNotice->addRecord(&r);
}

bool CDataMgr::AddNoticeReceiver(const std::string& noticeId, const std::string& orgId, const std::string& receiver,
                                 int state)
{
    CAutoLock lock(m_lockNoticeReciever);
    if (!m_tbNoticeReciever)
        return false;
    sql::Record r(m_tbNoticeReciever->fields());
    r.setString(1, noticeId);
    r.setString(2, orgId);
    r.setString(3, receiver);
    r.setInteger(4, 1);
    r.setInteger(5, state);
    m_tbNoticeReciever->addRecord(&r);
    return m_tbNoticeReciever->errMsg().empty();
}

// Looks the receiver up by notice and receiver id; orgId is used only when a new row has to be
// added. Either way the row ends with state 4.
bool CDataMgr::UpdateNoticeReceiverState(const std::string& noticeId, const std::string& orgId,
                                         const std::string& receiver)
{
    CAutoLock lock(m_lockNoticeReciever);
    if (!m_tbNoticeReciever ||
        !m_tbNoticeReciever->open(sql::Condition::equals("noticeid", noticeId).andEquals("recvid", receiver)))
        return false;
    if (sql::Record* row = m_tbNoticeReciever->getTopRecord()) {
        row->setInteger(5, 4);
        m_tbNoticeReciever->updateRecord(row);
    } else {
        // The lock is still held here and AddNoticeReceiver takes it again, so it must be
        // re-entrant for the same thread.
        AddNoticeReceiver(noticeId, orgId, receiver, 4);
    }
    return m_tbNoticeReciever->errMsg().empty();
}

// A null result means the table is missing or the query failed; an empty vector means nothing
// matched.
std::vector<std::shared_ptr<stReliableNotice>>* CDataMgr::QueryReliableNotices(const sql::Condition& where)
{
    CAutoLock lock(m_lockReliableNotice);
    if (!m_tbReliableNotice || !m_tbReliableNotice->open(where))
        return nullptr;
    auto* list = new std::vector<std::shared_ptr<stReliableNotice>>;
    for (int i = 0; i < m_tbReliableNotice->recordCount(); ++i)
        if (const sql::Record* r = m_tbReliableNotice->getRecord(i))
            list->push_back(NoticeFromRow(r));
    return list;
}

std::vector<std::shared_ptr<stReliableNotice>>* CDataMgr::GetSentReliableNotices()
{
    return QueryReliableNotices(sql::Condition("state<3").append(" order by datetime desc"));
}

std::vector<std::shared_ptr<stReliableNotice>>* CDataMgr::GetReceivedReliableNotices()
{
    return QueryReliableNotices(Received().append(" order by sequence desc"));
}

// Returns -1 both when that side has no notices and when the lookup fails.
int64_t CDataMgr::GetLatestNoticeSequence(bool sent)
{
    CAutoLock lock(m_lockReliableNotice);
    sql::Condition where = sent ? sql::Condition("state<3") : Received();
    where.append(" order by sequence desc limit 1");
    if (!m_tbReliableNotice || !m_tbReliableNotice->open(where) || !m_tbReliableNotice->getTopRecord())
        return -1;
    return Int(m_tbReliableNotice->getTopRecord(), 3);
}

// The strict comparison keeps the boundary notice from coming back twice. With sequence 50 and no
// gaps, the result is 49 down to 30, and the next call passes 30.
std::vector<std::shared_ptr<stReliableNotice>>* CDataMgr::GetReceiverHistoryNotices(const std::string&,
                                                                                   int64_t sequence)
{
    // The caller pages through the received notices below the lowest sequence it has.
    return QueryReliableNotices(
        Received().andAlso(sql::Condition("sequence<?", {sequence})).append(" order by sequence desc limit 20"));
}

// Tells two misses apart: null for a failed query, a default-constructed notice for an unknown id.
// A hit is copied, since the list and its shared pointers go away on return.
stReliableNotice* CDataMgr::GetReliableNotice(const std::string& noticeId, const std::string&)
{
    std::unique_ptr<std::vector<std::shared_ptr<stReliableNotice>>> list(
        QueryReliableNotices(sql::Condition::equals("remoteid", noticeId)));
    if (!list)
        return nullptr;
    return list->empty() ? new stReliableNotice : new stReliableNotice(*list->front());
}

// Returns null, not an empty map, when the notice has no receiver rows. If a receiver has several
// rows, the last one read wins.
std::map<std::string, int>* CDataMgr::GetNoticeReceiverStates(const std::string& noticeId, const std::string&)
{
    CAutoLock lock(m_lockNoticeReciever);
    if (!m_tbNoticeReciever || !m_tbNoticeReciever->open(sql::Condition::equals("noticeid", noticeId)) ||
        m_tbNoticeReciever->recordCount() == 0)
        return nullptr;
    auto* states = new std::map<std::string, int>;
    for (int i = 0; i < m_tbNoticeReciever->recordCount(); ++i) {
        const sql::Record* r = m_tbNoticeReciever->getRecord(i);
        (*states)[Text(r, 3)] = static_cast<int>(Int(r, 5));
    }
    return states;
}

// Marks all unread received notices as read with one statement; the argument does not narrow it.
// The table name is an identifier and cannot be bound as a parameter, so it is quoted into the
// text.
bool CDataMgr::SetReliableNoticeState(const std::string&)
{
    CAutoLock lock(m_lockReliableNotice);
    return m_tbReliableNotice &&
           m_tbReliableNotice->query("update " + sql::quoteName(m_tbReliableNotice->name()) +
                                     " set state=4 where state=3");
}
