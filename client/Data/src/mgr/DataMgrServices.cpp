/*
 * Stores and looks up services, the local paths of their icons, and ads with their pictures, each
 * kind in a table object guarded by its own lock. A lookup opens the table with a condition, which
 * leaves the matching rows in the table object, so the lock has to be held until those rows are
 * copied out. Writes build a record from the table's fields and fill it by column number; the
 * readers use the same numbers, so both sides must change together. GetServiceAds holds two locks
 * at once, the ad lock first and the picture lock second.
 */
#include <memory>

#include "Data/DataMgr.h"
#include "Rows.h"

using namespace datarows;

bool CDataMgr::UpdateServiceIconLocalPath(const std::string& iconUrl, const std::string& localPath)
{
    CAutoLock lock(m_lockServiceIcon);
    if (!m_tbServiceIcon || !m_tbServiceIcon->open(sql::Condition::equals("iconUrl", iconUrl)))
        return false;
    // No stored row means false rather than a new row; SetServiceIconLocalPath relies on that to
    // fall through to its own write.
    sql::Record* row = m_tbServiceIcon->getTopRecord();
    if (!row)
        return false;
    if (sql::Value* v = row->getValue("localUrl"))
        v->setString(localPath);
    return m_tbServiceIcon->updateRecord(row);
}

void CDataMgr::SetServiceIconLocalPath(const std::string& iconUrl, const std::string& localPath)
{
    if (UpdateServiceIconLocalPath(iconUrl, localPath))
        return;
    // The update attempt has already released the lock, so the table is locked and checked again
    // here. False from that attempt may also mean that there is no table at all.
    CAutoLock lock(m_lockServiceIcon);
    if (!m_tbServiceIcon)
        return;
    sql::Record r(m_tbServiceIcon->fields());
    r.setString(1, iconUrl);
    r.setString(2, localPath);
    m_tbServiceIcon->updateoraddRecord(&r, 1);
}

std::string CDataMgr::GetServiceIconLocalPath(const std::string& iconUrl)
{
    CAutoLock lock(m_lockServiceIcon);
    // An empty result stands for a missing table, a failed open, an unknown address and a row
    // without a value alike; the caller cannot tell them apart.
    if (!m_tbServiceIcon || !m_tbServiceIcon->open(sql::Condition::equals("iconUrl", iconUrl)) ||
        !m_tbServiceIcon->getTopRecord())
        return std::string();
    const sql::Value* v = m_tbServiceIcon->getTopRecord()->getValue("localUrl");
    return v ? v->asString() : std::string();
}

std::vector<std::shared_ptr<stServiceInfo>> CDataMgr::GetServiceInfos()
{
    std::vector<std::shared_ptr<stServiceInfo>> list;
    CAutoLock lock(m_lockServiceInfo);
    if (!m_tbServiceInfo || !m_tbServiceInfo->open())
        return list;
    // Rows come in the order the table delivers them. sortIndex is copied but not applied, so a
    // caller that needs that order has to sort the list.
    for (int i = 0; i < m_tbServiceInfo->recordCount(); ++i) {
        const sql::Record* r = m_tbServiceInfo->getRecord(i);
        if (!r)
            continue;
        auto s = std::make_shared<stServiceInfo>();
        s->serviceID = Text(r, 1);
        s->serviceName = Text(r, 2);
        s->forwardUrl = Text(r, 3);
        s->iconUrl = Text(r, 4);
        s->sortIndex = Int(r, 5);
        s->remark = Text(r, 6);
        list.push_back(s);
    }
    return list;
}

bool CDataMgr::AddOrUpdateServiceInfo(const std::shared_ptr<stServiceInfo>& info)
{
    if (!info)
        return false;
    CAutoLock lock(m_lockServiceInfo);
    if (!m_tbServiceInfo)
        return false;
    // Column numbers 1 to 6 must match those read in GetServiceInfos.
    sql::Record r(m_tbServiceInfo->fields());
    r.setString(1, info->serviceID);
    r.setString(2, info->serviceName);
    r.setString(3, info->forwardUrl);
    r.setString(4, info->iconUrl);
    r.setInteger(5, info->sortIndex);
    r.setString(6, info->remark);
    return m_tbServiceInfo->updateoraddRecord(&r, 1) > 0;
}

bool CDataMgr::DeleteServiceInfo(const std::string& serviceId)
{
    CAutoLock lock(m_lockServiceInfo);
    return m_tbServiceInfo && m_tbServiceInfo->deleteRecords(sql::Condition::equals("serviceID", serviceId));
}

bool CDataMgr::ClearServiceInfo()
{
    CAutoLock lock(m_lockServiceInfo);
    // With no table there is nothing to clear, which counts as success, unlike the other writers
    // here, which return false without one.
    if (m_tbServiceInfo && m_tbServiceInfo->exists())
        return m_tbServiceInfo->truncate();
    return true;
}

std::unique_ptr<stAdListInfo> CDataMgr::GetServiceAds(const std::string& location)
{
    auto list = std::make_unique<stAdListInfo>();
    CAutoLock lockAd(m_lockServiceAd);
    // Five is the interval for a location without a stored ad. If "021" is stored with 8, the
    // result is 8; if it has no row, it stays 5, and its pictures are still looked up.
    list->intervalTime = 5;
    if (m_tbServiceAd && m_tbServiceAd->open(sql::Condition::equals("location", location)) &&
        m_tbServiceAd->getTopRecord())
        list->intervalTime = static_cast<int>(Int(m_tbServiceAd->getTopRecord(), 2));
    // The ad lock is still held here. Code that needs both locks must take them in this order, or
    // two threads could wait for each other.
    CAutoLock lockPic(m_lockServiceAdPic);
    // The location column of the pictures has integer affinity: "021" is stored as 21, and the
    // bound text of the condition is converted the same way, so the pictures are found again.
    if (!m_tbServiceAdPic || !m_tbServiceAdPic->open(sql::Condition::equals("location", location)))
        return list;
    for (int i = 0; i < m_tbServiceAdPic->recordCount(); ++i) {
        const sql::Record* r = m_tbServiceAdPic->getRecord(i);
        if (!r)
            continue;
        auto pic = std::make_shared<stAdPicInfo>();
        pic->adPicId = Text(r, 1);
        pic->adUrl = Text(r, 2);
        pic->forwardUrl = Text(r, 3);
        pic->sortIndex = Int(r, 4);
        // Taken from the argument and not from column 5, where "021" would read back as 21.
        pic->location = location;
        list->pictures.push_back(pic);
    }
    return list;
}

bool CDataMgr::AddOrUpdateServiceAd(std::pair<std::string, int> locationAndInterval)
{
    CAutoLock lock(m_lockServiceAd);
    if (!m_tbServiceAd)
        return false;
    sql::Record r(m_tbServiceAd->fields());
    r.setString(1, locationAndInterval.first);
    r.setInteger(2, locationAndInterval.second);
    return m_tbServiceAd->updateoraddRecord(&r, 1) != 0;
}

bool CDataMgr::AddOrUpdateServiceAdPic(const std::shared_ptr<stAdPicInfo>& pic)
{
    if (!pic)
        return false;
    CAutoLock lock(m_lockServiceAdPic);
    if (!m_tbServiceAdPic)
        return false;
    sql::Record r(m_tbServiceAdPic->fields());
    r.setString(1, pic->adPicId);
    r.setString(2, pic->adUrl);
    r.setString(3, pic->forwardUrl);
    r.setInteger(4, pic->sortIndex);
    // Column 5 is what GetServiceAds and DeleteServiceAdPicsAt search by; no check is made that an
    // ad exists for the location.
    r.setString(5, pic->location);
    return m_tbServiceAdPic->updateoraddRecord(&r, 1) != 0;
}

bool CDataMgr::DeleteServiceAdPic(const std::string& adPicId)
{
    CAutoLock lock(m_lockServiceAdPic);
    return m_tbServiceAdPic && m_tbServiceAdPic->deleteRecords(sql::Condition::equals("adPicId", adPicId));
}

bool CDataMgr::DeleteServiceAdPicsAt(const std::string& location)
{
    CAutoLock lock(m_lockServiceAdPic);
    // The integer affinity of the column applies here too: "021" and "21" select the same
    // pictures. The ad's own row with its interval stays.
    return m_tbServiceAdPic && m_tbServiceAdPic->deleteRecords(sql::Condition::equals("location", location));
}
