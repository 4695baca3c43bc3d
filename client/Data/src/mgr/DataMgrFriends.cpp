#include "Data/DataMgr.h"

bool CDataMgr::AddOrUpdateFriend(stFriendInfo* info)
{
    if (!info)
        return false;
    bool friendWritten = false;
    {
        CAutoLock lock(m_lockFriends);
        if (!m_tbFriends)
            return false;
        sql::Record r(m_tbFriends->fields());
        r.setString(1, info->jid);
        friendWritten = m_tbFriends->updateoraddRecord(&r, 1) > 0;
    }
    CAutoLock lock(m_lockMembers);
    if (!m_tbMembers || !m_tbMembers->open(sql::Condition::equals("profileid", info->profileid)))
        return false;
    if (info->phoneticize.empty())
        getChsPhoneticize(info->name, info->phoneticize);
    sql::Record fresh(m_tbMembers->fields());
    sql::Record* row = m_tbMembers->getTopRecord();
    const bool exists = row != nullptr;
    if (!exists) {
        row = &fresh;
        row->setInteger(1, info->profileid);
        row->setString(13, info->type);
    }
    row->setString(2, info->jid);
    row->setString(3, info->avatar);
    row->setString(4, info->name);
    row->setInteger(5, info->gender);
    row->setString(7, info->mobile);
    row->setString(12, info->phoneticize);
    bool profileWritten = exists ? m_tbMembers->updateRecord(row) : m_tbMembers->addRecord(row);
    return friendWritten && profileWritten;
}

bool CDataMgr::DeleteFriend(const std::string& jid)
{
    CAutoLock lock(m_lockFriends);
    return m_tbFriends && m_tbFriends->deleteRecords(1, sql::Value(jid));
}

std::vector<std::shared_ptr<stFriendInfo>>* CDataMgr::GetFriends()
{
    CAutoLock lock(m_lockFriends);
    if (!m_tbFriends || !m_tbFriends->open() || !m_tbFriends->getTopRecord())
        return nullptr;
    auto* list = new std::vector<std::shared_ptr<stFriendInfo>>;
    for (int i = 0; i < m_tbFriends->recordCount(); ++i) {
        const sql::Record* row = m_tbFriends->getRecord(i);
        if (!row)
            continue;
        auto f = std::make_shared<stFriendInfo>();
        f->jid = row->getValue(1)->asString();
        {
            CAutoLock membersLock(m_lockMembers);
            if (m_tbMembers &&
                m_tbMembers->query("select profileid,avatar,name,gender,mobile,phoneticize,type from " +
                                       sql::quoteName(m_tbMembers->name()) + " where jid=?",
                                   {f->jid})) {
                for (int k = 0; k < m_tbMembers->recordCount(); ++k) {
                    const sql::Record* p = m_tbMembers->getRecord(k);
                    f->profileid = p->getValue(0)->asInteger();
                    f->avatar = p->getValue(1)->asString();
                    f->name = p->getValue(2)->asString();
                    f->gender = static_cast<int>(p->getValue(3)->asInteger());
                    f->mobile = p->getValue(4)->asString();
                    f->phoneticize = p->getValue(5)->asString();
                    f->type = p->getValue(6)->asString();
                }
            }
        }
        list->push_back(f);
    }
    return list;
}

bool CDataMgr::ClearFriends()
{
    CAutoLock lock(m_lockFriends);
    return m_tbFriends && m_tbFriends->truncate();
}
