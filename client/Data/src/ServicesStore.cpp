/*
 * Stores service icons, service entries, advertisement settings and their pictures in four tables,
 * each with a lock of its own. Open has to run before the other methods find a table, and after
 * Release they report failure or an empty result. A method takes the lock before it asks for the
 * table and keeps it until the last row is read or written. Only GetServiceAds holds two of the
 * locks at once.
 */
#include "Data/ServicesStore.h"

#include "Rows.h"

using namespace datarows;

void CServicesStore::Open(sql::Database& account) {
    m_icons.Open(account);
    m_infos.Open(account);
    m_ads.Open(account);
    m_adPics.Open(account);
}

void CServicesStore::Release() {
    m_icons.Release();
    m_infos.Release();
    m_ads.Release();
    m_adPics.Release();
}

// False covers a missing row as well as a failed update; SetServiceIconLocalPath takes it as the
// sign to write the row itself.
bool CServicesStore::UpdateServiceIconLocalPath(const std::string& iconUrl, const std::string& localPath) {
    CAutoLock lock(m_icons.Lock());
    sql::Table* t = m_icons.Get();
    if (!t || !t->open(sql::Condition::equals("iconUrl", iconUrl)))
        return false;
    sql::Record* row = t->getTopRecord();
    if (!row)
        return false;
    SetIconLocalPath(*row, localPath);
    return t->updateRecord(row);
}

void CServicesStore::SetServiceIconLocalPath(const std::string& iconUrl, const std::string& localPath) {
    // The update has let go of the lock when it returns, so another thread may add the same url
    // before the lock is taken again. That is why the second step must cope with an existing row
    // and not simply add one.
    if (UpdateServiceIconLocalPath(iconUrl, localPath))
        return;
    CAutoLock lock(m_icons.Lock());
    sql::Table* t = m_icons.Get();
    if (!t)
        return;
    sql::Record r(t->fields());
    WriteKeyValue(iconUrl, localPath, r);
    t->updateoraddRecord(&r, kKey);
}

// An empty string stands for an unknown url, a closed table or a failed query.
std::string CServicesStore::GetServiceIconLocalPath(const std::string& iconUrl) {
    CAutoLock lock(m_icons.Lock());
    sql::Table* t = m_icons.Get();
    if (!t || !t->open(sql::Condition::equals("iconUrl", iconUrl)) || !t->getTopRecord())
        return std::string();
    return IconLocalPathFromRow(t->getTopRecord());
}

// No order is asked for here, so a caller that needs the entries by sortIndex has to sort them.
std::vector<std::shared_ptr<stServiceInfo>> CServicesStore::GetServiceInfos() {
    std::vector<std::shared_ptr<stServiceInfo>> list;
    CAutoLock lock(m_infos.Lock());
    sql::Table* t = m_infos.Get();
    if (!t || !t->open())
        return list;
    for (int i = 0; i < t->recordCount(); ++i)
        if (const sql::Record* r = t->getRecord(i))
            list.push_back(ServiceFromRow(r));
    return list;
}

bool CServicesStore::AddOrUpdateServiceInfo(const std::shared_ptr<stServiceInfo>& info) {
    if (!info)
        return false;
    CAutoLock lock(m_infos.Lock());
    sql::Table* t = m_infos.Get();
    if (!t)
        return false;
    sql::Record r(t->fields());
    WriteService(*info, r);
    // Column 1 is serviceID in definition_service_info, with the key field counted as 0, so that
    // column's place must not change.
    return t->updateoraddRecord(&r, 1) > 0;
}

bool CServicesStore::DeleteServiceInfo(const std::string& serviceId) {
    CAutoLock lock(m_infos.Lock());
    sql::Table* t = m_infos.Get();
    return t && t->deleteRecords(sql::Condition::equals("serviceID", serviceId));
}

// A table that is closed or does not exist counts as cleared, so the result is true.
bool CServicesStore::ClearServiceInfo() {
    CAutoLock lock(m_infos.Lock());
    sql::Table* t = m_infos.Get();
    if (t && t->exists())
        return t->truncate();
    return true;
}

// Never returns null. The interval stays at 5 when the location has no settings row, and the
// picture list stays empty when none are found.
std::unique_ptr<stAdListInfo> CServicesStore::GetServiceAds(const std::string& location) {
    auto list = std::make_unique<stAdListInfo>();
    CAutoLock lockAd(m_ads.Lock());
    sql::Table* ads = m_ads.Get();
    list->intervalTime = 5;
    if (ads && ads->open(sql::Condition::equals("location", location)) && ads->getTopRecord())
        list->intervalTime = static_cast<int>(Int(ads->getTopRecord(), kAdInterval));
    // The advertisement lock is still held here. Code that needs both locks must take them in this
    // order, or two threads could wait for each other.
    CAutoLock lockPic(m_adPics.Lock());
    sql::Table* pics = m_adPics.Get();
    // The location column of the pictures has integer affinity: "021" is stored as 21, and the
    // bound text of the condition is converted the same way, so the pictures are found again.
    if (!pics || !pics->open(sql::Condition::equals("location", location)))
        return list;
    // The caller's location is passed along because the stored number has lost a leading zero.
    for (int i = 0; i < pics->recordCount(); ++i)
        if (const sql::Record* r = pics->getRecord(i))
            list->pictures.push_back(AdPicFromRow(r, location));
    return list;
}

bool CServicesStore::AddOrUpdateServiceAd(std::pair<std::string, int> locationAndInterval) {
    CAutoLock lock(m_ads.Lock());
    sql::Table* t = m_ads.Get();
    if (!t)
        return false;
    sql::Record r(t->fields());
    WriteAd(locationAndInterval.first, locationAndInterval.second, r);
    // Column 1 is location, so each location is meant to have one settings row.
    return t->updateoraddRecord(&r, 1) != 0;
}

bool CServicesStore::AddOrUpdateServiceAdPic(const std::shared_ptr<stAdPicInfo>& pic) {
    if (!pic)
        return false;
    CAutoLock lock(m_adPics.Lock());
    sql::Table* t = m_adPics.Get();
    if (!t)
        return false;
    sql::Record r(t->fields());
    WriteAdPic(*pic, r);
    // Column 1 is adPicId here, so several pictures can share a location.
    return t->updateoraddRecord(&r, 1) != 0;
}

bool CServicesStore::DeleteServiceAdPic(const std::string& adPicId) {
    CAutoLock lock(m_adPics.Lock());
    sql::Table* t = m_adPics.Get();
    return t && t->deleteRecords(sql::Condition::equals("adPicId", adPicId));
}

// Removes the pictures only; the location's interval row stays.
bool CServicesStore::DeleteServiceAdPicsAt(const std::string& location) {
    CAutoLock lock(m_adPics.Lock());
    sql::Table* t = m_adPics.Get();
    return t && t->deleteRecords(sql::Condition::equals("location", location));
}
