#include "Data/DataMgr.h"

std::vector<std::shared_ptr<stDefaultAvatar>>* CDataMgr::GetDefaultAvatars(int keeper)
{
    CAutoLock lock(m_lockDefaultAvatar);
    if (!m_tbDefaultAvatar || !m_tbDefaultAvatar->open(sql::Condition::equals("keeper", keeper)) ||
        !m_tbDefaultAvatar->getTopRecord())
        return nullptr;
    auto* list = new std::vector<std::shared_ptr<stDefaultAvatar>>;
    for (int i = 0; i < m_tbDefaultAvatar->recordCount(); ++i) {
        const sql::Record* r = m_tbDefaultAvatar->getRecord(i);
        if (!r)
            continue;
        auto avatar = std::make_shared<stDefaultAvatar>();
        avatar->url = r->getValue(1)->asString();
        avatar->localPath = r->getValue(2)->asString();
        avatar->keeper = keeper;
        list->push_back(avatar);
    }
    return list;
}

void CDataMgr::AddOrUpdateDefaultAvatar(const stDefaultAvatar* avatar)
{
    if (!avatar)
        return;
    CAutoLock lock(m_lockDefaultAvatar);
    if (!m_tbDefaultAvatar)
        return;
    sql::Record r(m_tbDefaultAvatar->fields());
    r.setString(1, avatar->url);
    r.setString(2, avatar->localPath);
    r.setInteger(3, avatar->keeper);
    m_tbDefaultAvatar->updateoraddRecord(&r, 1);
}

void CDataMgr::DeleteDefaultAvatar(const std::string& url)
{
    CAutoLock lock(m_lockDefaultAvatar);
    if (m_tbDefaultAvatar)
        m_tbDefaultAvatar->deleteRecords(1, sql::Value(url));
}

bool CDataMgr::UpdateDefaultAvatarPath(const std::string& url, const std::string& localPath)
{
    CAutoLock lock(m_lockDefaultAvatar);
    if (!m_tbDefaultAvatar || !m_tbDefaultAvatar->open(sql::Condition::equals("url", url)))
        return false;
    sql::Record* r = m_tbDefaultAvatar->getTopRecord();
    if (!r)
        return false;
    r->setString(2, localPath);
    return m_tbDefaultAvatar->updateRecord(r);
}
