#include <cstdlib>
#include <memory>

#include "Data/DataMgr.h"
#include "LogLine.h"
#include "Rows.h"

using namespace datarows;

namespace {

void WriteMomentRecord(const stMoment& m, sql::Record& r)
{
    r.setString(1, m.momentId);
    r.setString(2, m.publisherJid);
    r.setString(3, m.content);
    r.setInteger(4, m.commentCount);
    r.setInteger(5, m.likeCount);
    r.setTime(6, sql::time(m.createTime));
    r.setInteger(7, m.source == 1 ? 1 : 0);
    r.setInteger(8, m.myLike);
    r.setString(9, m.transferId);
    r.setString(10, m.transferJid);
    r.setString(11, m.transferDetail);
    r.setString(12, m.searchKey);
}

void ReadMomentRecord(const sql::Record* r, stMoment& m)
{
    m.momentId = Text(r, 1);
    m.publisherJid = Text(r, 2);
    m.content = Text(r, 3);
    m.commentCount = static_cast<int32_t>(Int(r, 4));
    m.likeCount = static_cast<int32_t>(Int(r, 5));
    m.createTime = Int(r, 6);
    m.source = Int(r, 7) == 1 ? 1 : 0;
    m.myLike = static_cast<int32_t>(Int(r, 8));
    m.transferId = Text(r, 9);
    m.transferJid = Text(r, 10);
    m.transferDetail = Text(r, 11);
}

void WriteMomentMessageRecord(const CMomentsMessage& n, sql::Record& r)
{
    r.setString(1, n.momentId);
    r.setInteger(2, n.messageId);
    r.setInteger(3, n.nextId);
    r.setString(4, n.from.bare());
    r.setString(5, n.to.bare());
    r.setInteger(6, n.type);
    r.setString(7, n.pid);
    r.setString(8, n.id);
    r.setString(9, n.detail);
    r.setTime(10, sql::time(n.time));
    r.setString(11, n.publicJid.bare());
    r.setString(12, n.content);
    r.setInteger(13, n.flag);
}

void ReadMomentMessageRecord(const sql::Record* r, CMomentsMessage& n)
{
    n.momentId = Text(r, 1);
    n.messageId = Int(r, 2);
    n.nextId = Int(r, 3);
    n.from = CJid(Text(r, 4));
    n.to = CJid(Text(r, 5));
    n.type = static_cast<int32_t>(Int(r, 6));
    n.pid = Text(r, 7);
    n.id = Text(r, 8);
    n.detail = Text(r, 9);
    n.time = Int(r, 10);
    n.publicJid = CJid(Text(r, 11));
    n.content = Text(r, 12);
    n.flag = static_cast<int32_t>(Int(r, 13));
}

}  // namespace

bool CDataMgr::AddOrUpdateMoment(const stMoment* moment)
{
    if (!moment)
        return false;
    CAutoLock lock(m_lockMoments);
    if (!m_tbMoments)
        return false;
    const int source = moment->source == 1 ? 1 : 0;
    sql::Condition where = sql::Condition::equals("momentid", moment->momentId).andEquals("source", source);
    if (source == 1)
        where.andEquals("publisherjid", moment->publisherJid);
    if (!m_tbMoments->open(where))
        return false;
    if (sql::Record* row = m_tbMoments->getTopRecord()) {
        // A cached moment follows only the counters of later replies.
        if (moment->commentCount != -1)
            row->setInteger(4, moment->commentCount);
        if (moment->likeCount != -1)
            row->setInteger(5, moment->likeCount);
        if (moment->myLike != -1)
            row->setInteger(8, moment->myLike);
        return m_tbMoments->updateRecord(row);
    }
    sql::Record fresh(m_tbMoments->fields());
    WriteMomentRecord(*moment, fresh);
    return m_tbMoments->addRecord(&fresh);
}

bool CDataMgr::DeleteMoment(const std::string& momentId)
{
    CAutoLock lock(m_lockMoments);
    return m_tbMoments && m_tbMoments->deleteRecords(1, sql::Value(momentId));
}

bool CDataMgr::DeleteMomentsByCondition(const std::string& publisher)
{
    CAutoLock lock(m_lockMoments);
    if (!m_tbMoments)
        return false;
    if (publisher.empty())
        return m_tbMoments->deleteRecords(sql::Condition::equals("source", 0));
    return m_tbMoments->deleteRecords(sql::Condition::equals("publisherjid", publisher).andEquals("source", 1));
}

std::vector<stMoment>* CDataMgr::GetMoments(const std::string& beforeId, const std::string& publisher, int count)
{
    CAutoLock lock(m_lockMoments);
    if (!m_tbMoments)
        return nullptr;
    sql::Condition where = publisher.empty()
                               ? sql::Condition::equals("source", 0)
                               : sql::Condition::equals("source", 1).andEquals("publisherjid", publisher);
    // Moment ids are compared and ordered as texts.
    if (!beforeId.empty())
        where.andAlso(sql::Condition("momentid<?", {beforeId}));
    where.append(" order by momentid desc limit ?", {count});
    const std::string sql = "select * from " + sql::quoteName(m_tbMoments->name()) + " where " + where.text();
    VT_LOG_DEBUG("strSql = " << sql);
    if (!m_tbMoments->query(sql, where.params()))
        return nullptr;
    auto* list = new std::vector<stMoment>;
    for (int i = 0; i < m_tbMoments->recordCount(); ++i) {
        stMoment m;
        ReadMomentRecord(m_tbMoments->getRecord(i), m);
        list->push_back(m);
    }
    return list;
}

stMoment* CDataMgr::GetMoment(const std::string& momentId)
{
    CAutoLock lock(m_lockMoments);
    if (!m_tbMoments || !m_tbMoments->open(sql::Condition::equals("momentid", momentId)))
        return nullptr;
    const sql::Record* row = m_tbMoments->getTopRecord();
    if (!row)
        return nullptr;
    stMoment read;
    ReadMomentRecord(row, read);
    std::shared_ptr<stMomentLike> likes(GetMomentLikes(momentId));
    std::unique_ptr<std::vector<stMomentComment>> comments(GetMomentComments(momentId, 0, 10));
    auto* m = new stMoment(comments ? std::make_shared<MomentCommentList>(std::move(*comments)) : nullptr, likes);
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

bool CDataMgr::AddOrUpdateMomentComment(const stMomentComment* comment)
{
    if (!comment)
        return false;
    CAutoLock lock(m_lockMomentComment);
    if (!m_tbMomentComment)
        return false;
    sql::Record r(m_tbMomentComment->fields());
    r.setString(1, comment->commentId);
    r.setString(2, comment->momentId);
    r.setString(3, comment->parentCommentId);
    r.setString(4, comment->commentJid);
    r.setString(5, comment->toJid);
    r.setString(6, comment->content);
    r.setTime(7, sql::time(comment->createTime));
    return m_tbMomentComment->updateoraddRecord(&r, 1) != 0;
}

std::vector<stMomentComment>* CDataMgr::GetMomentComments(const std::string& momentId, int page, int pageSize)
{
    sql::Condition where = sql::Condition::equals("momentid", momentId);
    where.append(" order by createtime limit ? offset ?", {pageSize, static_cast<int64_t>(page) * pageSize});
    CAutoLock lock(m_lockMomentComment);
    if (!m_tbMomentComment || !m_tbMomentComment->open(where) || m_tbMomentComment->recordCount() == 0)
        return nullptr;
    auto* list = new std::vector<stMomentComment>;
    for (int i = 0; i < m_tbMomentComment->recordCount(); ++i) {
        const sql::Record* r = m_tbMomentComment->getRecord(i);
        stMomentComment c;
        c.commentId = Text(r, 1);
        c.momentId = Text(r, 2);
        c.parentCommentId = Text(r, 3);
        c.commentJid = Text(r, 4);
        c.toJid = Text(r, 5);
        c.content = Text(r, 6);
        c.createTime = Int(r, 7);
        list->push_back(c);
    }
    return list;
}

bool CDataMgr::DeleteMomentComments(const std::string& momentId)
{
    if (momentId.empty())
        return false;
    CAutoLock lock(m_lockMomentComment);
    return m_tbMomentComment && m_tbMomentComment->deleteRecords(sql::Condition::equals("momentid", momentId));
}

bool CDataMgr::SetMomentLike(const stMomentLike* likes)
{
    if (!likes)
        return false;
    std::unique_ptr<CTransaction> transaction;
    if (likes->likes.size() > 10)
        transaction = std::make_unique<CTransaction>(*this);
    {
        CAutoLock lock(m_lockMomentLike);
        if (!m_tbMomentLike)
            return false;
        for (const stMomentLikeEntry& e : likes->likes) {
            if (e.op == -1) {
                m_tbMomentLike->deleteRecords(
                    sql::Condition::equals("momentid", likes->momentId).andEquals("likejid", e.jid));
            } else {
                sql::Record r(m_tbMomentLike->fields());
                r.setString(1, likes->momentId);
                r.setString(2, e.jid);
                r.setTime(3, sql::time(e.etag));
                m_tbMomentLike->addRecord(&r);
            }
        }
    }
    if (transaction)
        transaction->Commit();
    return true;
}

stMomentLike* CDataMgr::GetMomentLikes(const std::string& momentId)
{
    CAutoLock lock(m_lockMomentLike);
    if (!m_tbMomentLike ||
        !m_tbMomentLike->open(sql::Condition::equals("momentid", momentId).append(" order by createtime desc")) ||
        m_tbMomentLike->recordCount() == 0)
        return nullptr;
    auto* likes = new stMomentLike;
    likes->momentId = momentId;
    for (int i = 0; i < m_tbMomentLike->recordCount(); ++i) {
        stMomentLikeEntry e;
        e.op = 1;
        e.jid = Text(m_tbMomentLike->getRecord(i), 2);
        e.etag = 0;
        likes->likes.push_back(e);
    }
    return likes;
}

bool CDataMgr::AddOrUpdateMomentMessage(const CMomentsMessage* notice)
{
    if (!notice)
        return false;
    CAutoLock lock(m_lockMomentsMessage);
    if (!m_tbMomentsMessage || !m_tbMomentsMessage->open(sql::Condition::equals("nextmessageid", notice->nextId)))
        return false;
    if (sql::Record* row = m_tbMomentsMessage->getTopRecord()) {
        row->setInteger(13, notice->flag);
        return m_tbMomentsMessage->query(row->toSqlUpdate(m_tbMomentsMessage->name(), 0));
    }
    sql::Record fresh(m_tbMomentsMessage->fields());
    WriteMomentMessageRecord(*notice, fresh);
    return m_tbMomentsMessage->query(fresh.toSqlInsert(m_tbMomentsMessage->name()));
}

std::vector<std::shared_ptr<CMomentsMessage>>* CDataMgr::GetMomentMessages(const std::string& beforeId, int count)
{
    CAutoLock lock(m_lockMomentsMessage);
    if (!m_tbMomentsMessage)
        return nullptr;
    sql::Condition where("flag=1");
    if (!beforeId.empty())
        where.andAlso(sql::Condition("messageid<?", {std::strtoll(beforeId.c_str(), nullptr, 10)}));
    where.append(" order by messageid desc limit ?", {count});
    if (!m_tbMomentsMessage->query("select * from " + sql::quoteName(m_tbMomentsMessage->name()) + " where " +
                                       where.text(),
                                   where.params()))
        return nullptr;
    auto* list = new std::vector<std::shared_ptr<CMomentsMessage>>;
    for (int i = 0; i < m_tbMomentsMessage->recordCount(); ++i) {
        auto n = std::make_shared<CMomentsMessage>();
        ReadMomentMessageRecord(m_tbMomentsMessage->getRecord(i), *n);
        list->push_back(n);
    }
    return list;
}
