/*
 * Keeps the default avatars in one table, with the url in column 1 as the key. Every method takes
 * the table's lock before asking for the table, and gives its failure value or does nothing when
 * there is none.
 */
#include "Data/DefaultAvatarsStore.h"

#include "Rows.h"

using namespace datarows;

std::unique_ptr<std::vector<std::shared_ptr<stDefaultAvatar>>> CDefaultAvatarsStore::GetDefaultAvatars(
    int keeper) {
    CAutoLock lock(m_table.Lock());
    sql::Table* t = m_table.Get();
    // No matching row gives null as well, so a returned list comes from at least one row.
    if (!t || !t->open(sql::Condition::equals("keeper", keeper)) || !t->getTopRecord())
        return nullptr;
    auto list = std::make_unique<std::vector<std::shared_ptr<stDefaultAvatar>>>();
    for (int i = 0; i < t->recordCount(); ++i)
        if (const sql::Record* r = t->getRecord(i))
            list->push_back(DefaultAvatarFromRow(r, keeper));
    return list;
}

void CDefaultAvatarsStore::AddOrUpdateDefaultAvatar(const stDefaultAvatar* avatar) {
    if (!avatar)
        return;
    CAutoLock lock(m_table.Lock());
    sql::Table* t = m_table.Get();
    if (!t)
        return;
    sql::Record r(t->fields());
    WriteDefaultAvatar(*avatar, r);
    t->updateoraddRecord(&r, 1);
}

void CDefaultAvatarsStore::DeleteDefaultAvatar(const std::string& url) {
    CAutoLock lock(m_table.Lock());
    if (sql::Table* t = m_table.Get())
        t->deleteRecords(1, sql::Value(url));
}

// False also means that the url is no default avatar; CKeyValuesStore::SetLocalPathOfUrl relies on
// this to save the path in its own table.
bool CDefaultAvatarsStore::UpdateDefaultAvatarPath(const std::string& url, const std::string& localPath) {
    CAutoLock lock(m_table.Lock());
    sql::Table* t = m_table.Get();
    if (!t || !t->open(sql::Condition::equals("url", url)))
        return false;
    sql::Record* r = t->getTopRecord();
    if (!r)
        return false;
    // Changes the row just read, so its other columns keep their values.
    r->setString(kAvatarLocalPath, localPath);
    return t->updateRecord(r);
}

std::string CDefaultAvatarsStore::LocalPathOf(const std::string& url) {
    CAutoLock lock(m_table.Lock());
    sql::Table* t = m_table.Get();
    if (!t || !t->open(sql::Condition::equals("url", url)))
        return {};
    const sql::Record* r = t->getTopRecord();
    return r ? Text(r, kAvatarLocalPath) : std::string();
}
