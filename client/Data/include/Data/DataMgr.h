// The client's local SQLite data: the per-account "Veltis.db", the shared "defaultAvator.db" and the
// shipped "phoneticize.db". One process-wide object, the facade of the stores (messages, sessions,
// organisation, members, rooms, moments, notices, contacts, search, services, key-values, live
// classes, friends, default avatars): every store operation is a method, callable from any thread
// once Init has opened the account's files, and returning its failure value before.
//
// Locks: each table has its own lock in its store, held for the whole operation; locks held
// together are taken in the order of their ranks, which the checked builds verify (the ranks and
// the pairs held together are listed in src/LockRanks.h).
//
// Results: the older operations hand out raw pointers the caller deletes (null for none); the ones
// added from now on return owned results (std::unique_ptr or values).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Data/SessionStore.h"
#include "Records/AvatarRecords.h"
#include "Records/ContactRecords.h"
#include "Records/LiveClassRecords.h"
#include "Records/MemberRecords.h"
#include "Records/MessageStruct.h"
#include "Records/MomentRecords.h"
#include "Records/MomentsMessage.h"
#include "Records/ReliableNotice.h"
#include "Records/RoomRecords.h"
#include "Records/ServiceRecords.h"
#include "Records/SessionStruct.h"
#include "sql/Sql.h"

class CDataMgr final : public ISessionStore {
public:
    using TablePtr = std::shared_ptr<sql::Table>;

    // Created by the first call, which also registers it as the process's session store.
    static CDataMgr* GetInstance();
    ~CDataMgr();
    CDataMgr(const CDataMgr&) = delete;
    CDataMgr& operator=(const CDataMgr&) = delete;

    // Opens the account's files for the user part of the JID and creates the missing tables. Called
    // on the XMPP thread when a connection is established; true when the account's file is open.
    bool Init(const char* userName);

    // A batch of store operations on one thread, in one transaction of the account's file (the
    // table layer's batch). There is no rollback: a write that fails ends the batch with what was
    // written before it committed; writes of other threads are never held or lost by the batch.
    void TransactionBegin();
    void TransactionCommit();
    // On the thread inside a batch: every write of the batch succeeded so far. A batch that
    // carries an etag or other anchor with its rows writes the anchor only when this holds, so
    // that a later sync fetches the rows again instead of skipping them.
    bool TransactionAllWritten();

    // Scoped form: ends the batch in Commit() or when left without it.
    class CTransaction {
    public:
        explicit CTransaction(CDataMgr& mgr);
        ~CTransaction();
        CTransaction(const CTransaction&) = delete;
        CTransaction& operator=(const CTransaction&) = delete;
        bool AllWritten() { return m_open && m_mgr.TransactionAllWritten(); }
        // True when every write of the batch succeeded and is committed.
        bool Commit();

    private:
        CDataMgr& m_mgr;
        bool m_open;
    };

    void CreateTableIfMissing(TablePtr table);
    void CreateDeptDeleteTrigger();

    // The per-account database, handed to the modules by the host facades.
    sql::Database* GetDatabase();
    std::string GetAccountUserName();

    // Key-value tables.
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
    void GetMemberIdsOfProfile(const std::string& profileId, std::set<int64_t>& memberIds,
                               std::set<int64_t>& linkIds);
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
    // deletes. All of it in one batch. True only when every member was written: a member the file
    // refuses does not stop the others, and the caller keeps its change tag.
    bool SetMucRoomMembers(const stMUCRoomMembers& list);
    stMUCRoomMembers* GetMucRoomMembers(const std::string& roomJid);
    bool DeleteMucRoomMembers(const std::string& roomJid);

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

    // Friends: their JIDs in friends, their details in member_profile.
    bool AddOrUpdateFriend(stFriendInfo* info);
    bool DeleteFriend(const std::string& jid);
    std::vector<std::shared_ptr<stFriendInfo>>* GetFriends();
    bool ClearFriends();

    // Messages. Conversation ids are bare JIDs.
    using MessagePtr = std::shared_ptr<CMessageStruct>;
    using MessageList = std::vector<MessagePtr>;
    // 1 inserted, 2 the message already had a row (updated or left as it was), 0 failure.
    int AddMessage(CMessageStruct* msg);
    bool UpdateMessage(CMessageStruct* msg);
    CMessageStruct* FindMessage(const std::string& conversationId, int64_t sequence);
    CMessageStruct* GetMessageByStanzaId(const std::string& stanzaId);
    bool DeleteMessageByStanzaId(const std::string& stanzaId);
    // Newest first.
    MessageList* LoadMessage(const std::string& conversationId, int offset, int count);
    MessageList* LoadContinuousMessage(const std::string& conversationId, uint32_t anchorTime,
                                       int64_t anchorSequence, int count);
    bool MarkMessagesRead(const std::string& conversationId);
    bool DeleteConversation(const std::string& conversationId);
    bool DeleteMessagesBefore(const std::string& conversationId, int64_t datetime);
    // The largest stored sequence of the conversation (0 for none), -1 when the query fails.
    int64_t GetMaxSequence(const std::string& conversationId);
    // The stanza ids of the sender's messages stored while being sent (state 2, no sequence), oldest
    // first.
    std::vector<std::string> GetUnsentStanzaIds(const std::string& senderBareJid);
    static sql::Condition MakeConversationCondition(const std::string& conversationId);
    // Stores a received message (AddMessage) and its conversation's session (AddOrUpdateSession),
    // the message lock released before the session lock is taken; a null record is left out.
    void SaveMessageAndSession(CMessageStruct* msg, CSessionStruct* session);

    // Sessions. Peers are bare JIDs.
    bool AddOrUpdateSession(CSessionStruct* session);
    bool UpdateSession(CSessionStruct* session);
    bool DeleteSession(const std::string& peer);
    // Pinned first, then by time; count -1: all. Null when the table has no row.
    std::vector<std::shared_ptr<CSessionStruct>>* GetSessions(int offset, int count);
    std::shared_ptr<CSessionStruct> GetSession(const std::string& peer) override;
    CSessionStruct* GetSessionByStanzaId(const std::string& stanzaId);
    bool ClearSessionUnread(const std::string& peer);
    bool UpdateSessionColumns(const std::string& peer, bool pin);
    int64_t GetMaxSessionWeight();
    int64_t GetSessionTime(const std::string& peer);
    // A draft of a conversation without a session row gets a row of its own, so it is kept.
    void SaveDraft(const std::map<std::string, std::string>& drafts);

    // Local search. Keywords are bound values; % and _ in them match literally.
    // Member, room and contact pages: page 1 holds 5 rows, page n >= 2 holds 10 from row 10n-15.
    std::vector<std::shared_ptr<stMemberSummary>>* SearchSessionMembers(const std::string& keyword, int page);
    std::vector<std::shared_ptr<stMemberSummary>>* SearchMembers(const std::string& keyword, int page);
    std::vector<std::shared_ptr<stMUCRoomInfo>>* SearchMucRooms(const std::string& keyword, int page);
    std::vector<std::shared_ptr<stPhoneContactStruct>>* SearchPhoneContacts(const std::string& keyword,
                                                                            int page);
    std::vector<std::shared_ptr<stTavloMember>>* SearchTavloMembers(const std::string& keyword, int pageIndex,
                                                                    int pageSize);
    // page from 1; *pageCount is computed unless it holds -1. Content type -1: any.
    MessageList* SearchMessage(const std::string& conversationId, int page, int pageSize, int* pageCount,
                               int contentType, const std::string& keyword);
    bool GetSectionRecordCount(const std::string& conversationId, int64_t start, int64_t end,
                               uint32_t sectionLength, std::map<int64_t, int32_t>& counts, int contentType,
                               const std::string& keyword);
    int32_t GetCountAfterDatetime(const std::string& conversationId, uint32_t datetime, int contentType,
                                  const std::string& keyword);
    // Room members by name or pinyin: (profile id, name, phonetic text), ordered by the phonetic
    // text without regard to case; null when none matched.
    std::vector<std::tuple<std::string, std::string, std::string>>* SearchMucRoomMembers(
        const std::string& roomJid, const std::string& keyword);
    // A pinyin keyword as a LIKE pattern that lets anything stand between its consonants:
    // "zhang" gives z%h%an%g%. % and _ typed in the keyword are escaped with '\'.
    static std::string MakeFuzzyPattern(const std::string& keyword);
    static sql::Condition MakeMessageSearchFilter(const std::string& conversationId, int contentType,
                                                  const std::string& keyword);

    // Moments.
    bool AddOrUpdateMoment(const stMoment* moment);
    bool DeleteMoment(const std::string& momentId);
    bool DeleteMomentsByCondition(const std::string& publisher);
    std::vector<stMoment>* GetMoments(const std::string& beforeId, const std::string& publisher, int count);
    stMoment* GetMoment(const std::string& momentId);
    bool AddOrUpdateMomentComment(const stMomentComment* comment);
    std::vector<stMomentComment>* GetMomentComments(const std::string& momentId, int page, int pageSize);
    bool DeleteMomentComments(const std::string& momentId);
    bool SetMomentLike(const stMomentLike* likes);
    stMomentLike* GetMomentLikes(const std::string& momentId);
    bool AddOrUpdateMomentMessage(const CMomentsMessage* notice);
    std::vector<std::shared_ptr<CMomentsMessage>>* GetMomentMessages(const std::string& beforeId, int count);

    // Phone contacts and presence.
    bool AddOrUpdatePhoneContact(stPhoneContactStruct* contact);
    bool DeletePhoneContact(const std::string& luid);
    bool ClearPhoneContacts();
    std::vector<std::shared_ptr<stPhoneContactStruct>>* GetPhoneContacts();
    bool WritePhoneContactValue(const std::pair<std::string, std::string>* luidAndProfileId);
    bool WritePresenceRow(const stDBPresence* presence);
    // The stored presences of the JIDs and of their resources (JID + "/" + resource).
    void GetPresenceOfJids(const std::vector<std::string>& jids, std::vector<stStoredPresence>& result);

    // Reliable notices.
    bool AddReliableNotice(const stReliableNotice* notice);
    bool AddNoticeReceiver(const std::string& noticeId, const std::string& orgId, const std::string& receiver,
                           int state);
    bool UpdateNoticeReceiverState(const std::string& noticeId, const std::string& orgId,
                                   const std::string& receiver);
    std::vector<std::shared_ptr<stReliableNotice>>* GetSentReliableNotices();
    std::vector<std::shared_ptr<stReliableNotice>>* GetReceivedReliableNotices();
    int64_t GetLatestNoticeSequence(bool sent);
    std::vector<std::shared_ptr<stReliableNotice>>* GetReceiverHistoryNotices(const std::string& unused,
                                                                              int64_t sequence);
    stReliableNotice* GetReliableNotice(const std::string& noticeId, const std::string& unused);
    std::map<std::string, int>* GetNoticeReceiverStates(const std::string& noticeId,
                                                        const std::string& unused);
    bool SetReliableNoticeState(const std::string& unused);
    std::vector<std::shared_ptr<stReliableNotice>>* QueryReliableNotices(const sql::Condition& where);

    // Service directory. The caches pull the lists (COrgCache::LoadServices).
    void SetServiceIconLocalPath(const std::string& iconUrl, const std::string& localPath);
    std::string GetServiceIconLocalPath(const std::string& iconUrl);
    bool UpdateServiceIconLocalPath(const std::string& iconUrl, const std::string& localPath);
    std::vector<std::shared_ptr<stServiceInfo>> GetServiceInfos();
    bool AddOrUpdateServiceInfo(const std::shared_ptr<stServiceInfo>& info);
    bool DeleteServiceInfo(const std::string& serviceId);
    bool ClearServiceInfo();
    // The location's pictures with its interval (5 seconds when none is stored); never null.
    std::unique_ptr<stAdListInfo> GetServiceAds(const std::string& location);
    bool AddOrUpdateServiceAd(std::pair<std::string, int> locationAndInterval);
    bool AddOrUpdateServiceAdPic(const std::shared_ptr<stAdPicInfo>& pic);
    bool DeleteServiceAdPic(const std::string& adPicId);
    bool DeleteServiceAdPicsAt(const std::string& location);

    // Pinyin lookup.
    void InitPhoneticizeMap();
    void getChsPhoneticize(const std::string& text, std::string& result);

private:
    struct CParts;

    CDataMgr();
    bool TransactionEnd();
    void ReleaseTables();

    std::unique_ptr<CParts> m;
};
