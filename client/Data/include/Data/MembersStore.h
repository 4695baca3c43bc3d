// Member profiles (member_profile). The writers fill an empty spelling of the record from its name.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Data/TableDefinitions.h"
#include "Records/MemberRecords.h"
#include "Data/StoreTable.h"

class CMembersStore {
public:
    explicit CMembersStore(CPinyinLookup& pinyin) : m_pinyin(pinyin) {}

    void Open(sql::Database& account) { m_table.Open(account); }
    void Release() { m_table.Release(); }
    std::shared_ptr<sql::Table> Table();

    bool AddMemberInfo(stMemberInfo& info);
    // Each member in turn as AddMemberInfo, in runs under one hold of the table, the stored
    // profiles of a run found by one look-up; false when one was not written or stopping() (asked
    // before each) said stop.
    bool AddMemberInfos(const std::vector<std::shared_ptr<stMemberInfo>>& members,
                        const std::function<bool()>& stopping);
    bool AddOrUpdateMemberProfile(stMemberDetailInfo& info);
    std::unique_ptr<stMemberInfo> GetMemberProfileByJid(const std::string& jid);
    // The details of the first member the condition finds; null when none or the file is closed.
    std::shared_ptr<stMemberDetailInfo> GetMemberDetail(const sql::Condition& where);
    std::unique_ptr<std::vector<std::shared_ptr<stMemberInfo>>> GetAllMemberProfiles();
    // The stored members of the profile ids, by profile id.
    void ReadMembers(const std::vector<int64_t>& profileIds,
                     std::map<int64_t, std::shared_ptr<stMemberInfo>>& members);
    // Those of the profile ids that have a profile.
    void CollectProfileIds(std::vector<int64_t> among, std::set<int64_t>& stored);

    // A friend's summary into its profile row (the row made when missing); false when not written.
    bool WriteFriendProfile(stFriendInfo& info);
    // The stored summary of the friend's JID into the friend; nothing when it has none.
    void ReadFriendProfile(stFriendInfo& info);

private:
    // fresh: a record of the table's definition with every value null, for a row not stored
    bool AddMemberInfo(sql::Table& t, stMemberInfo& info, bool stored, sql::Record& fresh);

    CPinyinLookup& m_pinyin;
    CStoreTable m_table{kRankMembers, "member_profile", definition_member_profile};
};
