// The key-value tables: the etags of the synchronised lists and the local files of addresses (in
// the account's file), and the update times (in the shared file). Addresses of default avatars keep
// their files with the default avatars.
#pragma once

#include <string>

#include "Data/TableDefinitions.h"
#include "Data/StoreTable.h"

class CDefaultAvatarsStore;

class CKeyValuesStore {
public:
    explicit CKeyValuesStore(CDefaultAvatarsStore& avatars) : m_avatars(avatars) {}

    void Open(sql::Database& account, sql::Database& shared);
    void Release();
    // The etag table object, null while no file is open.
    std::shared_ptr<sql::Table> ETagTable();

    void SetETag(const std::string& key, const std::string& value);
    std::string GetETag(const std::string& key);
    // "<service>_<kind>_<index>_<id>", cut to 255 bytes.
    static std::string MakeETagKey(int service, int kind, int index, const std::string& id);
    void SetETagByParts(int service, int kind, int index, const std::string& id, const std::string& value);
    std::string GetETagByParts(int service, int kind, int index, const std::string& id);
    void SetLocalPathOfUrl(const std::string& url, const std::string& localPath);
    std::string GetLocalPathOfUrl(const std::string& url);
    void SetUpdateTime(const std::string& key, const std::string& value);
    std::string GetUpdateTime(const std::string& key);

private:
    CDefaultAvatarsStore& m_avatars;
    CStoreTable m_etag{kRankETag, "etag", definition_etag};
    CStoreTable m_urlLocalPath{kRankUrlLocalPath, "urllocalpath", definition_urllocalpath};
    CStoreTable m_updateTime{kRankUpdateTime, "updateTime", definition_updateTime, true};
};
