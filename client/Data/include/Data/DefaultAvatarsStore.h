// The default avatars of users and rooms, in the shared file (defaultavatar).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Data/TableDefinitions.h"
#include "Records/AvatarRecords.h"
#include "Data/StoreTable.h"

class CDefaultAvatarsStore {
public:
    void Open(sql::Database& shared) { m_table.Open(shared); }
    void Release() { m_table.Release(); }

    std::unique_ptr<std::vector<std::shared_ptr<stDefaultAvatar>>> GetDefaultAvatars(int keeper);
    void AddOrUpdateDefaultAvatar(const stDefaultAvatar* avatar);
    void DeleteDefaultAvatar(const std::string& url);
    bool UpdateDefaultAvatarPath(const std::string& url, const std::string& localPath);
    // The local file of a default avatar's address, "" when it has none.
    std::string LocalPathOf(const std::string& url);

private:
    CStoreTable m_table{kRankDefaultAvatars, "defaultavatar", definition_defaultavatar, true};
};
