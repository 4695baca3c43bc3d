#include <cstdio>

#include "Data/DataMgr.h"
#include "LogLine.h"

namespace {

// Writes key and value into columns 1 and 2, one row per key.
void WriteKeyValue(sql::Table& table, const std::string& key, const std::string& value)
{
    sql::Record r(table.fields());
    r.setString(1, key);
    r.setString(2, value);
    table.updateoraddRecord(&r, 1);
}

std::string ReadColumn2(sql::Table& table, const char* column, const std::string& key)
{
    if (!table.open(sql::Condition::equals(column, key)))
        return {};
    const sql::Record* r = table.getTopRecord();
    return r ? r->getValue(2)->asString() : std::string();
}

}  // namespace

void CDataMgr::SetETag(const std::string& key, const std::string& value)
{
    CAutoLock lock(m_lockETag);
    if (!m_tbETag) {
        VT_LOG_ERROR("m_tbETag == nullptr");
        return;
    }
    WriteKeyValue(*m_tbETag, key, value);
}

std::string CDataMgr::GetETag(const std::string& key)
{
    CAutoLock lock(m_lockETag);
    if (!m_tbETag) {
        VT_LOG_ERROR("m_tbETag == nullptr");
        return {};
    }
    return ReadColumn2(*m_tbETag, "key", key);
}

std::string CDataMgr::MakeETagKey(int service, int kind, int index, const std::string& id)
{
    // Keys are at most 255 bytes; a longer one is cut, never written past its buffer.
    char key[256] = {};
    std::snprintf(key, sizeof key, "%d_%d_%d_%s", service, kind, index, id.c_str());
    return key;
}

void CDataMgr::SetETagByParts(int service, int kind, int index, const std::string& id, const std::string& value)
{
    SetETag(MakeETagKey(service, kind, index, id), value);
}

std::string CDataMgr::GetETagByParts(int service, int kind, int index, const std::string& id)
{
    return GetETag(MakeETagKey(service, kind, index, id));
}

void CDataMgr::SetLocalPathOfUrl(const std::string& url, const std::string& localPath)
{
    if (UpdateDefaultAvatarPath(url, localPath))
        return;  // default avatars keep their files in their own table
    CAutoLock lock(m_lockUrlLocalPath);
    if (m_tbUrlLocalPath)
        WriteKeyValue(*m_tbUrlLocalPath, url, localPath);
}

std::string CDataMgr::GetLocalPathOfUrl(const std::string& url)
{
    CAutoLock lock(m_lockUrlLocalPath);
    if (m_tbUrlLocalPath && m_tbUrlLocalPath->open(sql::Condition::equals("key", url))) {
        if (const sql::Record* r = m_tbUrlLocalPath->getTopRecord())
            return r->getValue(2)->asString();
    }
    CAutoLock avatarLock(m_lockDefaultAvatar);
    if (!m_tbDefaultAvatar)
        return {};
    return ReadColumn2(*m_tbDefaultAvatar, "url", url);
}

void CDataMgr::SetUpdateTime(const std::string& key, const std::string& value)
{
    CAutoLock lock(m_lockUpdateTime);
    if (m_tbUpdateTime)
        WriteKeyValue(*m_tbUpdateTime, key, value);
}

std::string CDataMgr::GetUpdateTime(const std::string& key)
{
    CAutoLock lock(m_lockUpdateTime);
    return m_tbUpdateTime ? ReadColumn2(*m_tbUpdateTime, "key", key) : std::string();
}
