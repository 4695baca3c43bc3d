// Friends: their JIDs in friends, their summaries in member_profile (through the members store).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Data/TableDefinitions.h"
#include "Records/MemberRecords.h"
#include "Data/StoreTable.h"

class CMembersStore;

class CFriendsStore {
public:
    explicit CFriendsStore(CMembersStore& members) : m_members(members) {}

    void Open(sql::Database& account) { m_table.Open(account); }
    void Release() { m_table.Release(); }

    bool AddOrUpdateFriend(stFriendInfo* info);
    bool DeleteFriend(const std::string& jid);
    std::unique_ptr<std::vector<std::shared_ptr<stFriendInfo>>> GetFriends();
    bool ClearFriends();

private:
    CMembersStore& m_members;
    CStoreTable m_table{kRankFriends, "friends", definition_friends, true};
};
