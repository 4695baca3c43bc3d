// The client's local SQLite data: the per-account "Veltis.db", the shared "defaultAvator.db" and the
// shipped "phoneticize.db". One process-wide object; every store operation is a method, callable from
// any thread once Init has opened the account's files, and returning its failure value before.
//
// Locks: each table has its own lock, held for the whole operation. Locks held together are taken
// in these orders only: the transaction lock first; urllocalpath then defaultavatar; service_ad then
// service_ad_pic; friends then member_profile; member_profile, organization or phoneContact, then the
// pinyin locks.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Data/LiveClassRecords.h"
#include "Data/MemberRecords.h"
#include "Data/PinyinLookup.h"
#include "Data/RoomRecords.h"
#include "Lock.h"
#include "sql/Sql.h"

struct stDefaultAvatar {
    std::string localPath;
    std::string url;
    int keeper = 0;  // 0 avatars of users, 1 of group-chat rooms
};

class CDataMgr {
public:
    using TablePtr = std::shared_ptr<sql::Table>;

    static CDataMgr* GetInstance();
    ~CDataMgr();
    CDataMgr(const CDataMgr&) = delete;
    CDataMgr& operator=(const CDataMgr&) = delete;

    // Opens the account's files for the user part of the JID and creates the missing tables. Called
    // on the XMPP thread when a connection is established; true when the account's file is open.
    bool Init(const char* userName);

    // A batch of store operations on one thread, in one transaction of the account's file. Commit
    // rolls the whole batch back when a write inside it failed.
    void TransactionBegin();
    void TransactionCommit();

    // Scoped form: commits with Commit(), rolls back when left without it.
    class CTransaction {
    public:
        explicit CTransaction(CDataMgr& mgr);
        ~CTransaction();
        CTransaction(const CTransaction&) = delete;
        CTransaction& operator=(const CTransaction&) = delete;
        bool Commit();

    private:
        CDataMgr& m_mgr;
        bool m_open;
    };

    void CreateTableIfMissing(TablePtr table);
    void CreateDeptDeleteTrigger();

    // The per-account database, handed to the modules by the host facades.
    sql::Database* GetDatabase() { return &m_db; }
    std::string GetAccountUserName();

    // Key-value tables.
    void SetETag(const std::string& key, const std::string& value);
    std::string GetETag(const std::string& key);
    static std::string MakeETagKey(int service, int kind, int index, const std::string& id);
    void SetETagByParts(int service, int kind, int index, const std::string& id, const std::string& value);
    std::string GetETagByParts(int service, int kind, int index, const std::string& id);
    void SetLocalPathOfUrl(const std::string& url, const std::string& localPath);
    std::string GetLocalPathOfUrl(const std::string& url);
    void SetUpdateTime(const std::string& key, const std::string& value);
    std::string GetUpdateTime(const std::string& key);

    // Default avatars (the shared file).
    std::vector<std::shared_ptr<stDefaultAvatar>>* GetDefaultAvatars(int keeper);
    void AddOrUpdateDefaultAvatar(const stDefaultAvatar* avatar);
    void DeleteDefaultAvatar(const std::string& url);
    bool UpdateDefaultAvatarPath(const std::string& url, const std::string& localPath);

    // Organisations, departments, member links and memberships. Ids given as texts are decimal.
    bool AddOrUpdateOrganization(stOrganization& org);
    bool DeleteOrganization(int64_t orgid);
    stOrganization* GetOrganization(const std::string& orgid);
    void GetOrganizationName(const std::string& orgid, stOrgSummary& summary);
    bool AddOrUpdateDepartment(const stDepartment& dept);
    bool DeleteDepartment(const stDepartment& dept);
    bool ClearDepartments();
    bool DeleteChildDepartments(const std::string& parentId);
    std::vector<std::shared_ptr<stDepartment>>* GetRootDepartments();
    void GetChildDepartmentIds(const std::string& parentId, std::set<int64_t>& ids);
    stAllMemSummaryDept* GetDepartmentTree(const std::string& deptId);
    bool AddOrUpdateMemberDept(const stMemberDept& link);
    bool DeleteMemberDept(const stMemberDept& link);
    bool DeleteMemberFromDept(const std::string& id, bool byDepartment);
    void GetDepartmentMemberLinks(const std::string& deptId, std::set<int64_t>& profileIds,
                                  std::set<int64_t>& memberIds, std::set<int64_t>& linkIds);
    bool AddOrUpdateMemberOrg(const stMemberOrg& membership);
    bool DeleteMemberOrg(const stMemberOrg& membership);
    bool DeleteMemberOrgsOfProfile(const std::string& profileId);
    void GetMemberIdsOfProfile(const std::string& profileId, std::set<int64_t>& memberIds, std::set<int64_t>& linkIds);
    bool SetIsVeltiser(const std::string& key, bool isVeltiser);
    bool IsVeltiser(const std::string& key);

    // Member profiles. The writers fill an empty phoneticize of the record from its name.
    bool AddMemberInfo(stMemberInfo& info);
    bool AddOrUpdateMemberProfile(stMemberDetailInfo& info);
    stMemberInfo* GetMemberProfileByJid(const std::string& jid);
    // key is "profileid" or "mobile".
    stDetailMembers* GetMemberInfo(const std::string& value, const std::string& key);
    std::vector<std::shared_ptr<stMemberInfo>>* GetAllMemberProfiles();

    // Group rooms and their members.
    bool AddOrUpdateMucRoom(const stMUCRoomInfo& room);
    bool DeleteMucRoom(const std::string& roomJid);
    std::vector<std::shared_ptr<stMUCRoomInfo>>* GetMucRooms();
    void SetMucRoomNoticeMode(const std::string& roomJid, int mode);
    // A full list (first flag 0) replaces the room's members; a change list adds, modifies and
    // deletes. All of it in one transaction: a failure leaves the stored members as they were.
    bool SetMucRoomMembers(const stMUCRoomMembers& list);
    stMUCRoomMembers* GetMucRoomMembers(const std::string& roomJid);
    bool DeleteMucRoomMembers(const std::string& roomJid);
    static void ReadMucRoomRecord(const sql::Record* row, stMUCRoomInfo& room);

    // Live-class lists. Each call works on a table object of its own.
    bool SaveTavloSchools(const stSchool& school);
    bool UpdateTavloSchool(const stSchool& school);
    bool DeleteTavloSchool(const std::string& schoolId);
    std::vector<std::shared_ptr<stSchool>>* GetTavloSchools();
    stSchool* GetTavloSchool(const std::string& schoolId);
    bool ClearTavloSchools();
    bool SaveTavloClasses(const stClass& cls);
    bool UpdateTavloClass(const stClass& cls);
    bool DeleteTavloClass(const std::string& classId);
    std::vector<std::shared_ptr<stClass>>* GetTavloClassesOfSchool(const std::string& schoolId);
    std::vector<std::shared_ptr<stClass>>* GetTavloClasses();
    bool DeleteTavloClassesOfSchool(const std::string& schoolId);
    bool ClearTavloClasses();
    bool SaveTavloMembers(const stTavloMember& member);
    bool DeleteTavloMember(const std::string& memberId);
    std::vector<std::shared_ptr<stTavloMember>>* GetTavloMembers(const std::string& classId);
    bool DeleteTavloMembersOfSchool(const std::string& schoolId);
    bool DeleteTavloMembersOfClass(const std::string& classId);
    std::string GetTavloMemberOfClass(const std::string& profileId, const std::string& classId);
    bool ClearTavloMembers();
    static void WriteTavloSchoolRecord(const stSchool& school, sql::Record& row);
    static void ReadTavloSchoolRecord(const sql::Record* row, stSchool& school);
    static void WriteTavloClassRecord(const stClass& cls, sql::Record& row);
    static void ReadTavloClassRecord(const sql::Record* row, stClass& cls);
    static void WriteTavloMemberRecord(const stTavloMember& member, sql::Record& row);
    static void ReadTavloMemberRecord(const sql::Record* row, stTavloMember& member);

    // Friends: their JIDs in friends, their details in member_profile.
    bool AddOrUpdateFriend(stFriendInfo* info);
    bool DeleteFriend(const std::string& jid);
    std::vector<std::shared_ptr<stFriendInfo>>* GetFriends();
    bool ClearFriends();

    // Pinyin lookup.
    void InitPhoneticizeMap();
    void getChsPhoneticize(const std::string& text, std::string& result);

private:
    CDataMgr();
    bool TransactionEnd(bool commit);
    // A table object of a live-class table; null when the account file is not open, or when the
    // table is missing and create is false.
    std::unique_ptr<sql::Table> LiveClassTable(const char* name, const sql::Field* definition, bool create);
    void ReleaseTables();

    // Declared in this order so that every table object goes before its database.
    sql::Database m_db;
    TablePtr m_tbDept, m_tbMembers, m_tbMemberDept, m_tbOrganization, m_tbMemberOrg, m_tbETag, m_tbMessage,
        m_tbMucRoom, m_tbMucRoomMember, m_tbUrlLocalPath, m_tbReliableNotice, m_tbNoticeReciever, m_tbSession,
        m_tbFriends, m_tbPresence, m_tbMoments, m_tbMomentComment, m_tbMomentLike, m_tbMomentsMessage,
        m_tbIsVeltiser, m_tbPhoneContact;
    CLock m_lockDept, m_lockMembers, m_lockMemberDept, m_lockOrganization, m_lockMemberOrg, m_lockETag,
        m_lockMessage, m_lockMucRoom, m_lockMucRoomMember, m_lockReliableNotice, m_lockNoticeReciever,
        m_lockUrlLocalPath, m_lockSession, m_lockTransaction, m_lockFriends, m_lockPresence, m_lockMoments,
        m_lockMomentComment, m_lockMomentLike, m_lockMomentsMessage, m_lockIsVeltiser, m_lockPhoneContact;
    std::unique_ptr<CPinyinLookup> m_pinyin;  // the phonetic database, its table, the map and their locks
    CLock m_lockUserName;
    std::string m_strUserName;
    sql::Database m_dbDefaultAvatar;
    TablePtr m_tbDefaultAvatar;
    CLock m_lockDefaultAvatar;
    TablePtr m_tbUpdateTime;
    CLock m_lockUpdateTime;
    TablePtr m_tbServiceIcon;
    CLock m_lockServiceIcon;
    TablePtr m_tbServiceInfo;
    CLock m_lockServiceInfo;
    TablePtr m_tbServiceAd;
    CLock m_lockServiceAd;
    TablePtr m_tbServiceAdPic;
    CLock m_lockServiceAdPic;
    std::shared_ptr<sql::Trigger> m_trgDeptDelete;

    std::unique_ptr<sql::Transaction> m_transaction;  // these two guarded by m_lockTransaction
    int m_transactionDepth = 0;
};
