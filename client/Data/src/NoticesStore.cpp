#include "Data/NoticesStore.h"

#include "Rows.h"

using namespace datarows;

namespace {

// Received notices are states 3 and 4, the user's own below 3.
sql::Condition Received() { return sql::Condition("state>=3"); }

}  // namespace

void CNoticesStore::Open(sql::Database& account) {
    m_notices.Open(account);
    m_receivers.Open(account);
}

void CNoticesStore::Release() {
    m_notices.Release();
    m_receivers.Release();
}

bool CNoticesStore::AddReliableNotice(const stReliableNotice* notice) {
    if (!notice)
        return false;
    CAutoLock lock(m_notices.Lock());
    sql::Table* t = m_notices.Get();
    if (!t || !t->open(sql::Condition::equals("remoteid", notice->id)))
        return false;
    // One row per notice: a changed state updates it. A received notice never goes back from read
    // to unread.
    sql::Record* row = nullptr;
    for (int i = 0; i < t->recordCount(); ++i) {
        sql::Record* r = t->getRecord(i);
        bool sent = Int(r, kNoticeState) < 3;
        if (sent == (notice->state < 3)) {
            row = r;
            break;
        }
    }
    if (row) {
        int64_t stored = Int(row, kNoticeState);
        if (stored == notice->state ||
            (stored == stReliableNotice::kRead && notice->state == stReliableNotice::kUnread))
            return true;
        row->setInteger(kNoticeState, notice->state);
        return t->updateRecord(row);
    }
    sql::Record r(t->fields());
    WriteNotice(*notice, r);
    return t->addRecord(&r);
}

bool CNoticesStore::AddNoticeReceiver(const std::string& noticeId, const std::string& orgId,
                                      const std::string& receiver, int state) {
    CAutoLock lock(m_receivers.Lock());
    sql::Table* t = m_receivers.Get();
    if (!t)
        return false;
    sql::Record r(t->fields());
    WriteNoticeReceiver(noticeId, orgId, receiver, state, r);
    t->addRecord(&r);
    return t->errMsg().empty();
}

bool CNoticesStore::UpdateNoticeReceiverState(const std::string& noticeId, const std::string& orgId,
                                              const std::string& receiver) {
    CAutoLock lock(m_receivers.Lock());
    sql::Table* t = m_receivers.Get();
    if (!t || !t->open(sql::Condition::equals("noticeid", noticeId).andEquals("recvid", receiver)))
        return false;
    if (sql::Record* row = t->getTopRecord()) {
        row->setInteger(kReceiverState, stReliableNotice::kRead);
        t->updateRecord(row);
    } else {
        AddNoticeReceiver(noticeId, orgId, receiver, stReliableNotice::kRead);
    }
    return t->errMsg().empty();
}

std::unique_ptr<std::vector<std::shared_ptr<stReliableNotice>>> CNoticesStore::QueryReliableNotices(
    const sql::Condition& where) {
    CAutoLock lock(m_notices.Lock());
    sql::Table* t = m_notices.Get();
    if (!t || !t->open(where))
        return nullptr;
    auto list = std::make_unique<std::vector<std::shared_ptr<stReliableNotice>>>();
    for (int i = 0; i < t->recordCount(); ++i)
        if (const sql::Record* r = t->getRecord(i))
            list->push_back(NoticeFromRow(r));
    return list;
}

std::unique_ptr<std::vector<std::shared_ptr<stReliableNotice>>> CNoticesStore::GetSentReliableNotices() {
    return QueryReliableNotices(sql::Condition("state<3").append(" order by datetime desc"));
}

std::unique_ptr<std::vector<std::shared_ptr<stReliableNotice>>> CNoticesStore::GetReceivedReliableNotices() {
    return QueryReliableNotices(Received().append(" order by sequence desc"));
}

int64_t CNoticesStore::GetLatestNoticeSequence(bool sent) {
    CAutoLock lock(m_notices.Lock());
    sql::Table* t = m_notices.Get();
    sql::Condition where = sent ? sql::Condition("state<3") : Received();
    where.append(" order by sequence desc limit 1");
    if (!t || !t->open(where) || !t->getTopRecord())
        return -1;
    return Int(t->getTopRecord(), kNoticeSequence);
}

std::unique_ptr<std::vector<std::shared_ptr<stReliableNotice>>> CNoticesStore::GetReceiverHistoryNotices(
    int64_t sequence) {
    // The caller pages through the received notices below the lowest sequence it has.
    return QueryReliableNotices(Received()
                                    .andAlso(sql::Condition("sequence<?", {sequence}))
                                    .append(" order by sequence desc limit 20"));
}

std::unique_ptr<stReliableNotice> CNoticesStore::GetReliableNotice(const std::string& noticeId) {
    std::unique_ptr<std::vector<std::shared_ptr<stReliableNotice>>> list(
        QueryReliableNotices(sql::Condition::equals("remoteid", noticeId)));
    if (!list)
        return nullptr;
    return list->empty() ? std::make_unique<stReliableNotice>()
                         : std::make_unique<stReliableNotice>(*list->front());
}

std::unique_ptr<std::map<std::string, int>> CNoticesStore::GetNoticeReceiverStates(
    const std::string& noticeId) {
    CAutoLock lock(m_receivers.Lock());
    sql::Table* t = m_receivers.Get();
    if (!t || !t->open(sql::Condition::equals("noticeid", noticeId)) || t->recordCount() == 0)
        return nullptr;
    auto states = std::make_unique<std::map<std::string, int>>();
    for (int i = 0; i < t->recordCount(); ++i) {
        const sql::Record* r = t->getRecord(i);
        (*states)[Text(r, kReceiverId)] = static_cast<int>(Int(r, kReceiverState));
    }
    return states;
}

bool CNoticesStore::SetReliableNoticeState() {
    CAutoLock lock(m_notices.Lock());
    sql::Table* t = m_notices.Get();
    return t && t->query("update " + sql::quoteName(t->name()) + " set state=4 where state=3");
}
