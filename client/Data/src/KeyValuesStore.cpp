/*
 * Stores text values by key in three tables: ETags and the local paths of urls in the account
 * file, update times in the shared one. Each table has its own lock. Local paths are split with
 * the default avatars store, which is asked first on writing and last on reading.
 */
#include "Data/KeyValuesStore.h"

#include <cstdio>

#include "Data/DefaultAvatarsStore.h"
#include "LogFile/LogLine.h"
#include "Rows.h"

using namespace datarows;

namespace {

// One row per key.
void Write(sql::Table& table, const std::string& key, const std::string& value) {
    sql::Record r(table.fields());
    WriteKeyValue(key, value, r);
    table.updateoraddRecord(&r, kKey);
}

// A missing key, a failed query and a stored empty value all come back as an empty string.
std::string Read(sql::Table& table, const std::string& key) {
    if (!table.open(sql::Condition::equals("key", key)))
        return {};
    const sql::Record* r = table.getTopRecord();
    return r ? Text(r, kValue) : std::string();
}

}  // namespace

void CKeyValuesStore::Open(sql::Database& account, sql::Database& shared) {
    m_etag.Open(account);
    m_urlLocalPath.Open(account);
    m_updateTime.Open(shared);
}

void CKeyValuesStore::Release() {
    m_etag.Release();
    m_urlLocalPath.Release();
    m_updateTime.Release();
}

// The shared pointer keeps the table object alive for the caller even if the store releases it
// afterwards.
std::shared_ptr<sql::Table> CKeyValuesStore::ETagTable() {
    CAutoLock lock(m_etag.Lock());
    return m_etag.Shared();
}

void CKeyValuesStore::SetETag(const std::string& key, const std::string& value) {
    CAutoLock lock(m_etag.Lock());
    sql::Table* t = m_etag.Get();
    if (!t) {
        VT_LOG_ERROR("m_tbETag == nullptr");
        return;
    }
    Write(*t, key, value);
}

std::string CKeyValuesStore::GetETag(const std::string& key) {
    CAutoLock lock(m_etag.Lock());
    sql::Table* t = m_etag.Get();
    if (!t) {
        VT_LOG_ERROR("m_tbETag == nullptr");
        return {};
    }
    return Read(*t, key);
}

// Service 1, kind 2, index 0 and id "abc" give "1_2_0_abc". Setter and getter both build their
// keys here, so a cut key is still found again.
std::string CKeyValuesStore::MakeETagKey(int service, int kind, int index, const std::string& id) {
    // Keys are at most 255 bytes; a longer one is cut, never written past its buffer.
    char key[256] = {};
    // After the prefix "1_2_0_" there is room for 249 bytes of the id; ids that differ only beyond
    // that share one row.
    std::snprintf(key, sizeof key, "%d_%d_%d_%s", service, kind, index, id.c_str());
    return key;
}

void CKeyValuesStore::SetETagByParts(int service, int kind, int index, const std::string& id,
                                     const std::string& value) {
    SetETag(MakeETagKey(service, kind, index, id), value);
}

std::string CKeyValuesStore::GetETagByParts(int service, int kind, int index, const std::string& id) {
    return GetETag(MakeETagKey(service, kind, index, id));
}

void CKeyValuesStore::SetLocalPathOfUrl(const std::string& url, const std::string& localPath) {
    // Called before the lock below is taken, so the avatar lock is free again by then.
    if (m_avatars.UpdateDefaultAvatarPath(url, localPath))
        return;  // default avatars keep their files in their own table
    CAutoLock lock(m_urlLocalPath.Lock());
    if (sql::Table* t = m_urlLocalPath.Get())
        Write(*t, url, localPath);
}

std::string CKeyValuesStore::GetLocalPathOfUrl(const std::string& url) {
    CAutoLock lock(m_urlLocalPath.Lock());
    sql::Table* t = m_urlLocalPath.Get();
    if (t && t->open(sql::Condition::equals("key", url))) {
        // A row found here decides the answer even when its path is empty; only a url without a
        // row goes on to the avatars.
        if (const sql::Record* r = t->getTopRecord())
            return Text(r, kValue);
    }
    // The url table is still locked here, so the order is url paths, then avatars. Code in the
    // avatars store must not take them the other way round.
    return m_avatars.LocalPathOf(url);
}

void CKeyValuesStore::SetUpdateTime(const std::string& key, const std::string& value) {
    CAutoLock lock(m_updateTime.Lock());
    if (sql::Table* t = m_updateTime.Get())
        Write(*t, key, value);
}

std::string CKeyValuesStore::GetUpdateTime(const std::string& key) {
    CAutoLock lock(m_updateTime.Lock());
    sql::Table* t = m_updateTime.Get();
    return t ? Read(*t, key) : std::string();
}
