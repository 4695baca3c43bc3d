#include "Data/MomentsStore.h"

#include <cstdlib>

#include "LogFile/LogLine.h"
#include "Rows.h"

using namespace datarows;

void CMomentsStore::Open(sql::Database& account) {
    m_moments.Open(account);
    m_comments.Open(account);
    m_likes.Open(account);
    m_messages.Open(account);
}

void CMomentsStore::Release() {
    m_moments.Release();
    m_comments.Release();
    m_likes.Release();
    m_messages.Release();
}

bool CMomentsStore::AddOrUpdateMoment(const stMoment* moment) {
    if (!moment)
        return false;
    CAutoLock lock(m_moments.Lock());
    sql::Table* t = m_moments.Get();
    if (!t)
        return false;
    const int source = moment->source == 1 ? 1 : 0;
    sql::Condition where = sql::Condition::equals("momentid", moment->momentId).andEquals("source", source);
    if (source == 1)
        where.andEquals("publisherjid", moment->publisherJid);
    if (!t->open(where))
        return false;
    if (sql::Record* row = t->getTopRecord()) {
        // A cached moment follows only the counters of later replies.
        if (moment->commentCount != -1)
            row->setInteger(kMomentCommentCount, moment->commentCount);
        if (moment->likeCount != -1)
            row->setInteger(kMomentLikeCount, moment->likeCount);
        if (moment->myLike != -1)
            row->setInteger(kMomentMyLike, moment->myLike);
        return t->updateRecord(row);
    }
    sql::Record fresh(t->fields());
    WriteMoment(*moment, fresh);
    return t->addRecord(&fresh);
}

bool CMomentsStore::DeleteMoment(const std::string& momentId) {
    CAutoLock lock(m_moments.Lock());
    sql::Table* t = m_moments.Get();
    return t && t->deleteRecords(1, sql::Value(momentId));
}

bool CMomentsStore::DeleteMomentsByCondition(const std::string& publisher) {
    CAutoLock lock(m_moments.Lock());
    sql::Table* t = m_moments.Get();
    if (!t)
        return false;
    if (publisher.empty())
        return t->deleteRecords(sql::Condition::equals("source", 0));
    return t->deleteRecords(sql::Condition::equals("publisherjid", publisher).andEquals("source", 1));
}

std::unique_ptr<std::vector<stMoment>> CMomentsStore::GetMoments(const std::string& beforeId,
                                                                 const std::string& publisher, int count) {
    CAutoLock lock(m_moments.Lock());
    sql::Table* t = m_moments.Get();
    if (!t)
        return nullptr;
    sql::Condition where = publisher.empty()
                               ? sql::Condition::equals("source", 0)
                               : sql::Condition::equals("source", 1).andEquals("publisherjid", publisher);
    // Moment ids are compared and ordered as texts.
    if (!beforeId.empty())
        where.andAlso(sql::Condition("momentid<?", {beforeId}));
    where.append(" order by momentid desc limit ?", {count});
    const std::string sql = "select * from " + sql::quoteName(t->name()) + " where " + where.text();
    VT_LOG_DEBUG("strSql = " << sql);
    if (!t->query(sql, where.params()))
        return nullptr;
    auto list = std::make_unique<std::vector<stMoment>>();
    for (int i = 0; i < t->recordCount(); ++i) {
        stMoment m;
        ReadMoment(t->getRecord(i), m);
        list->push_back(m);
    }
    return list;
}

std::unique_ptr<stMoment> CMomentsStore::GetMoment(const std::string& momentId) {
    CAutoLock lock(m_moments.Lock());
    sql::Table* t = m_moments.Get();
    if (!t || !t->open(sql::Condition::equals("momentid", momentId)))
        return nullptr;
    const sql::Record* row = t->getTopRecord();
    if (!row)
        return nullptr;
    stMoment read;
    ReadMoment(row, read);
    // Held: moments, then momentLike, then (alone) momentComment.
    std::shared_ptr<stMomentLike> likes(GetMomentLikes(momentId));
    std::unique_ptr<std::vector<stMomentComment>> comments(GetMomentComments(momentId, 0, 10));
    auto m = std::make_unique<stMoment>(
        comments ? std::make_shared<MomentCommentList>(std::move(*comments)) : nullptr, likes);
    m->momentId = read.momentId;
    m->publisherJid = read.publisherJid;
    m->content = read.content;
    m->transferId = read.transferId;
    m->transferJid = read.transferJid;
    m->transferDetail = read.transferDetail;
    m->commentCount = read.commentCount;
    m->likeCount = read.likeCount;
    m->createTime = read.createTime;
    return m;
}

bool CMomentsStore::AddOrUpdateMomentComment(const stMomentComment* comment) {
    if (!comment)
        return false;
    CAutoLock lock(m_comments.Lock());
    sql::Table* t = m_comments.Get();
    if (!t)
        return false;
    sql::Record r(t->fields());
    WriteMomentComment(*comment, r);
    return t->updateoraddRecord(&r, 1) != 0;
}

std::unique_ptr<std::vector<stMomentComment>> CMomentsStore::GetMomentComments(const std::string& momentId,
                                                                               int page, int pageSize) {
    sql::Condition where = sql::Condition::equals("momentid", momentId);
    where.append(" order by createtime limit ? offset ?", {pageSize, static_cast<int64_t>(page) * pageSize});
    CAutoLock lock(m_comments.Lock());
    sql::Table* t = m_comments.Get();
    if (!t || !t->open(where) || t->recordCount() == 0)
        return nullptr;
    auto list = std::make_unique<std::vector<stMomentComment>>();
    for (int i = 0; i < t->recordCount(); ++i)
        list->push_back(MomentCommentFromRow(t->getRecord(i)));
    return list;
}

bool CMomentsStore::DeleteMomentComments(const std::string& momentId) {
    if (momentId.empty())
        return false;
    CAutoLock lock(m_comments.Lock());
    sql::Table* t = m_comments.Get();
    return t && t->deleteRecords(sql::Condition::equals("momentid", momentId));
}

bool CMomentsStore::SetMomentLike(const stMomentLike* likes) {
    if (!likes)
        return false;
    CAutoLock lock(m_likes.Lock());
    sql::Table* t = m_likes.Get();
    if (!t)
        return false;
    for (const stMomentLikeEntry& e : likes->likes) {
        if (e.op == -1) {
            t->deleteRecords(sql::Condition::equals("momentid", likes->momentId).andEquals("likejid", e.jid));
        } else {
            sql::Record r(t->fields());
            WriteMomentLike(likes->momentId, e, r);
            t->addRecord(&r);
        }
    }
    return true;
}

std::unique_ptr<stMomentLike> CMomentsStore::GetMomentLikes(const std::string& momentId) {
    CAutoLock lock(m_likes.Lock());
    sql::Table* t = m_likes.Get();
    if (!t || !t->open(sql::Condition::equals("momentid", momentId).append(" order by createtime desc")) ||
        t->recordCount() == 0)
        return nullptr;
    auto likes = std::make_unique<stMomentLike>();
    likes->momentId = momentId;
    for (int i = 0; i < t->recordCount(); ++i)
        likes->likes.push_back(MomentLikeFromRow(t->getRecord(i)));
    return likes;
}

bool CMomentsStore::AddOrUpdateMomentMessage(const CMomentsMessage* notice) {
    if (!notice)
        return false;
    CAutoLock lock(m_messages.Lock());
    sql::Table* t = m_messages.Get();
    if (!t || !t->open(sql::Condition::equals("nextmessageid", notice->nextId)))
        return false;
    if (sql::Record* row = t->getTopRecord()) {
        row->setInteger(kMomentsMessageFlag, notice->flag);
        return t->query(row->toSqlUpdate(t->name(), 0));
    }
    sql::Record fresh(t->fields());
    WriteMomentsMessage(*notice, fresh);
    return t->query(fresh.toSqlInsert(t->name()));
}

std::unique_ptr<std::vector<std::shared_ptr<CMomentsMessage>>> CMomentsStore::GetMomentMessages(
    const std::string& beforeId, int count) {
    CAutoLock lock(m_messages.Lock());
    sql::Table* t = m_messages.Get();
    if (!t)
        return nullptr;
    sql::Condition where("flag=1");
    if (!beforeId.empty())
        where.andAlso(sql::Condition("messageid<?", {std::strtoll(beforeId.c_str(), nullptr, 10)}));
    where.append(" order by messageid desc limit ?", {count});
    if (!t->query("select * from " + sql::quoteName(t->name()) + " where " + where.text(), where.params()))
        return nullptr;
    auto list = std::make_unique<std::vector<std::shared_ptr<CMomentsMessage>>>();
    for (int i = 0; i < t->recordCount(); ++i) {
        auto n = std::make_shared<CMomentsMessage>();
        ReadMomentsMessage(t->getRecord(i), *n);
        list->push_back(n);
    }
    return list;
}
