#include "Data/DataMgr.h"

#include "Common/AppFolders.h"
#include "ContactsStore.h"
#include "Data/PinyinLookup.h"
#include "DefaultAvatarsStore.h"
#include "FriendsStore.h"
#include "Indexes.h"
#include "KeyValuesStore.h"
#include "LiveClassesStore.h"
#include "LogFile/LogLine.h"
#include "LogFile/MethodTrace.h"
#include "MembersStore.h"
#include "MessagesStore.h"
#include "MomentsStore.h"
#include "NoticesStore.h"
#include "OrganizationStore.h"
#include "RoomsStore.h"
#include "SearchStore.h"
#include "ServicesStore.h"
#include "SessionsStore.h"

namespace {

CDataMgr* g_instance = nullptr;

}  // namespace

// The files, the batch state and the stores. Declared in this order so that every table object goes
// before its database, and a store before the stores it uses.
struct CDataMgr::CParts {
    explicit CParts(std::string phoneticizePath)
        : pinyin(std::move(phoneticizePath)),
          keyValues(avatars),
          members(pinyin),
          organization(pinyin),
          friends(members),
          rooms(pinyin),
          sessions(messages, user),
          contacts(pinyin),
          search(account),
          liveClasses(account) {}

    sql::Database account;  // Veltis.db of the account
    sql::Database shared;   // defaultAvator.db
    CPinyinLookup pinyin;
    CAccountUser user;
    CLock batchLock{kRankBatch, "batch"};
    std::unique_ptr<sql::Transaction> transaction;  // these two guarded by batchLock
    int batchDepth = 0;

    CDefaultAvatarsStore avatars;
    CKeyValuesStore keyValues;
    CMembersStore members;
    COrganizationStore organization;
    CFriendsStore friends;
    CRoomsStore rooms;
    CMessagesStore messages;
    CSessionsStore sessions;
    CMomentsStore moments;
    CNoticesStore notices;
    CContactsStore contacts;
    CServicesStore services;
    CSearchStore search;
    CLiveClassesStore liveClasses;
};

CDataMgr* CDataMgr::GetInstance() {
    if (!g_instance) {
        g_instance = new CDataMgr;
        SetSessionStore(g_instance);
    }
    return g_instance;
}

CDataMgr::CDataMgr() : m(std::make_unique<CParts>(GetPhoneticizeDbPath())) {}

CDataMgr::~CDataMgr() {
    VT_METHOD_TRACE();
    ResetSessionStore(this);
    m->transaction.reset();  // an unfinished batch keeps what it wrote
    ReleaseTables();
    m->shared.close();
    m->account.close();
    if (g_instance == this)
        g_instance = nullptr;
}

void CDataMgr::ReleaseTables() {
    m->friends.Release();  // before member_profile, as the friend operations take them
    m->organization.Release();
    m->members.Release();
    m->keyValues.Release();
    m->messages.Release();
    m->search.Release();
    m->rooms.Release();
    m->notices.Release();
    m->sessions.Release();
    m->contacts.Release();
    m->moments.Release();
    m->avatars.Release();
    m->services.Release();
}

sql::Database* CDataMgr::GetDatabase() { return &m->account; }

std::string CDataMgr::GetAccountUserName() { return m->user.Get(); }

bool CDataMgr::Init(const char* userName) {
    VT_METHOD_TRACE();
    std::string user = userName ? userName : "";
    if (m->user.Switch(user, m->account.isOpen()))
        return true;
    std::string dir = GetAccountDataDir(user);
    std::string path = dir.empty() ? std::string() : dir + "/Veltis.db";
    if (path.empty()) {
        VT_LOG_ERROR("no account folder for the user name");
        ReleaseTables();
        m->account.close();  // nothing of the earlier account stays reachable
        return false;
    }
    if (!m->account.open(path)) {
        VT_LOG_ERROR(m->account.errMsg());
        // The old table objects are on the closed connection: drop them so every operation returns
        // its failure value until the next successful Init.
        ReleaseTables();
        return false;
    }
    m->account.setTriggerRecursive(true);
    m->shared.open(GetDefaultAvatarDbPath());

    m->keyValues.Open(m->account, m->shared);
    m->organization.Open(m->account);
    m->members.Open(m->account);
    m->rooms.Open(m->account);
    m->messages.Open(m->account);
    m->search.Open();
    m->notices.Open(m->account);
    m->sessions.Open(m->account);
    m->avatars.Open(m->shared);
    m->services.Open(m->account);
    m->friends.Open(m->account);
    m->contacts.Open(m->account);
    m->moments.Open(m->account);

    CreateDeptDeleteTrigger();
    CreateIndexes(m->account);
    return true;
}

void CDataMgr::CreateTableIfMissing(TablePtr table) {
    if (table && !table->exists())
        table->create();
}

void CDataMgr::CreateDeptDeleteTrigger() {
    if (std::shared_ptr<sql::Table> etag = m->keyValues.ETagTable())
        m->organization.CreateDeptDeleteTrigger(m->account, etag->name());
}

// Batches.

void CDataMgr::TransactionBegin() {
    m->batchLock.Lock();  // held until the matching commit
    if (++m->batchDepth > 1) {
        // Transactions do not nest: an inner begin joins the open one.
        VT_LOG_WARN("a transaction is already open on this thread");
        return;
    }
    m->transaction = std::make_unique<sql::Transaction>(m->account);
    if (!m->transaction->active())
        VT_LOG_ERROR("cannot begin a transaction: " << m->account.errMsg());
    VT_LOG_DEBUG("transaction begun");
}

void CDataMgr::TransactionCommit() { TransactionEnd(); }

bool CDataMgr::TransactionAllWritten() {
    CAutoLock lock(m->batchLock);
    return m->batchDepth > 0 && m->transaction && m->transaction->allWritten();
}

bool CDataMgr::TransactionEnd() {
    CAutoLock lock(m->batchLock);
    if (m->batchDepth == 0) {
        VT_LOG_ERROR("no transaction is open");
        return false;
    }
    bool ok = m->transaction && m->transaction->allWritten();
    if (--m->batchDepth == 0) {
        ok = m->transaction && m->transaction->commit();
        if (!ok)
            VT_LOG_ERROR("the batch ended short: " << m->account.errMsg());
        m->transaction.reset();
        VT_LOG_DEBUG("transaction ended");
    }
    m->batchLock.Unlock();  // the hold taken by TransactionBegin
    return ok;
}

CDataMgr::CTransaction::CTransaction(CDataMgr& mgr) : m_mgr(mgr), m_open(true) { m_mgr.TransactionBegin(); }

CDataMgr::CTransaction::~CTransaction() { Commit(); }

bool CDataMgr::CTransaction::Commit() {
    if (!m_open)
        return false;
    m_open = false;
    return m_mgr.TransactionEnd();
}

// Key-value tables.

void CDataMgr::SetETag(const std::string& key, const std::string& value) { m->keyValues.SetETag(key, value); }

std::string CDataMgr::GetETag(const std::string& key) { return m->keyValues.GetETag(key); }

std::string CDataMgr::MakeETagKey(int service, int kind, int index, const std::string& id) {
    return CKeyValuesStore::MakeETagKey(service, kind, index, id);
}

void CDataMgr::SetETagByParts(int service, int kind, int index, const std::string& id,
                              const std::string& value) {
    SetETag(MakeETagKey(service, kind, index, id), value);
}

std::string CDataMgr::GetETagByParts(int service, int kind, int index, const std::string& id) {
    return GetETag(MakeETagKey(service, kind, index, id));
}

void CDataMgr::SetLocalPathOfUrl(const std::string& url, const std::string& localPath) {
    m->keyValues.SetLocalPathOfUrl(url, localPath);
}

std::string CDataMgr::GetLocalPathOfUrl(const std::string& url) {
    return m->keyValues.GetLocalPathOfUrl(url);
}

void CDataMgr::SetUpdateTime(const std::string& key, const std::string& value) {
    m->keyValues.SetUpdateTime(key, value);
}

std::string CDataMgr::GetUpdateTime(const std::string& key) { return m->keyValues.GetUpdateTime(key); }

// Default avatars.

std::vector<std::shared_ptr<stDefaultAvatar>>* CDataMgr::GetDefaultAvatars(int keeper) {
    return m->avatars.GetDefaultAvatars(keeper);
}

void CDataMgr::AddOrUpdateDefaultAvatar(const stDefaultAvatar* avatar) {
    m->avatars.AddOrUpdateDefaultAvatar(avatar);
}

void CDataMgr::DeleteDefaultAvatar(const std::string& url) { m->avatars.DeleteDefaultAvatar(url); }

bool CDataMgr::UpdateDefaultAvatarPath(const std::string& url, const std::string& localPath) {
    return m->avatars.UpdateDefaultAvatarPath(url, localPath);
}

// Organisations, departments, member links and memberships.

bool CDataMgr::AddOrUpdateOrganization(stOrganization& org) {
    return m->organization.AddOrUpdateOrganization(org);
}

bool CDataMgr::DeleteOrganization(int64_t orgid) { return m->organization.DeleteOrganization(orgid); }

stOrganization* CDataMgr::GetOrganization(const std::string& orgid) {
    return m->organization.GetOrganization(orgid);
}

void CDataMgr::GetOrganizationName(const std::string& orgid, stOrgSummary& summary) {
    m->organization.GetOrganizationName(orgid, summary);
}

bool CDataMgr::AddOrUpdateDepartment(const stDepartment& dept) {
    return m->organization.AddOrUpdateDepartment(dept);
}

bool CDataMgr::DeleteDepartment(const stDepartment& dept) { return m->organization.DeleteDepartment(dept); }

bool CDataMgr::ClearDepartments() { return m->organization.ClearDepartments(); }

bool CDataMgr::DeleteChildDepartments(const std::string& parentId) {
    return m->organization.DeleteChildDepartments(parentId);
}

std::vector<std::shared_ptr<stDepartment>>* CDataMgr::GetRootDepartments() {
    return m->organization.GetRootDepartments();
}

void CDataMgr::GetChildDepartmentIds(const std::string& parentId, std::set<int64_t>& ids) {
    m->organization.GetChildDepartmentIds(parentId, ids);
}

stAllMemSummaryDept* CDataMgr::GetDepartmentTree(const std::string& deptId) {
    std::unique_ptr<stAllMemSummaryDept> node = m->organization.GetDepartmentNode(deptId);
    if (!node)
        return nullptr;
    std::vector<int64_t> profileIds;
    for (const auto& link : node->memberDepts)
        profileIds.push_back(link->profileid);
    m->members.ReadMembers(profileIds, node->members);
    m->organization.ReadMemberOrgsOfProfiles(profileIds, node->memberOrgs);
    return node.release();
}

bool CDataMgr::AddOrUpdateMemberDept(const stMemberDept& link) {
    return m->organization.AddOrUpdateMemberDept(link);
}

bool CDataMgr::DeleteMemberDept(const stMemberDept& link) { return m->organization.DeleteMemberDept(link); }

bool CDataMgr::DeleteMemberFromDept(const std::string& id, bool byDepartment) {
    return m->organization.DeleteMemberFromDept(id, byDepartment);
}

void CDataMgr::GetDepartmentMemberLinks(const std::string& deptId, std::set<int64_t>& profileIds,
                                        std::set<int64_t>& memberIds, std::set<int64_t>& linkIds) {
    if (deptId.empty())
        return;
    std::vector<int64_t> members, profiles;
    if (!m->organization.ReadDepartmentLinks(deptId, linkIds, members, profiles))
        return;
    m->organization.CollectMemberIds(members, memberIds);
    m->members.CollectProfileIds(profiles, profileIds);
}

bool CDataMgr::AddOrUpdateMemberOrg(const stMemberOrg& membership) {
    return m->organization.AddOrUpdateMemberOrg(membership);
}

bool CDataMgr::DeleteMemberOrg(const stMemberOrg& membership) {
    return m->organization.DeleteMemberOrg(membership);
}

bool CDataMgr::DeleteMemberOrgsOfProfile(const std::string& profileId) {
    return m->organization.DeleteMemberOrgsOfProfile(profileId);
}

void CDataMgr::GetMemberIdsOfProfile(const std::string& profileId, std::set<int64_t>& memberIds,
                                     std::set<int64_t>& linkIds) {
    m->organization.GetMemberIdsOfProfile(profileId, memberIds, linkIds);
}

bool CDataMgr::SetIsVeltiser(const std::string& key, bool isVeltiser) {
    return m->organization.SetIsVeltiser(key, isVeltiser);
}

bool CDataMgr::IsVeltiser(const std::string& key) { return m->organization.IsVeltiser(key); }

// Member profiles.

bool CDataMgr::AddMemberInfo(stMemberInfo& info) { return m->members.AddMemberInfo(info); }

bool CDataMgr::AddOrUpdateMemberProfile(stMemberDetailInfo& info) {
    return m->members.AddOrUpdateMemberProfile(info);
}

stMemberInfo* CDataMgr::GetMemberProfileByJid(const std::string& jid) {
    return m->members.GetMemberProfileByJid(jid);
}

stDetailMembers* CDataMgr::GetMemberInfo(const std::string& value, const std::string& key) {
    sql::Condition where = key == "profileid" ? sql::Condition::equals("profileid", value)
                                              : sql::Condition::equals("mobile", value);
    auto detail = std::make_unique<stDetailMembers>();
    detail->member = m->members.GetMemberDetail(where);
    if (!detail->member)
        return nullptr;
    if (key == "mobile")
        where = sql::Condition::equals("profileid", detail->member->profileid);
    m->organization.ReadMembershipsWhere(where, detail->memberOrgs, detail->memberDepts);
    return detail.release();
}

std::vector<std::shared_ptr<stMemberInfo>>* CDataMgr::GetAllMemberProfiles() {
    return m->members.GetAllMemberProfiles();
}

// Group rooms.

bool CDataMgr::AddOrUpdateMucRoom(const stMUCRoomInfo& room) { return m->rooms.AddOrUpdateMucRoom(room); }

bool CDataMgr::DeleteMucRoom(const std::string& roomJid) { return m->rooms.DeleteMucRoom(roomJid); }

std::vector<std::shared_ptr<stMUCRoomInfo>>* CDataMgr::GetMucRooms() { return m->rooms.GetMucRooms(); }

void CDataMgr::SetMucRoomNoticeMode(const std::string& roomJid, int mode) {
    m->rooms.SetMucRoomNoticeMode(roomJid, mode);
}

bool CDataMgr::SetMucRoomMembers(const stMUCRoomMembers& list) {
    if (!m->rooms.HasMemberTable())
        return false;
    if (list.members.empty())
        return true;
    CTransaction transaction(*this);
    bool ok = m->rooms.WriteMucRoomMembers(list);
    return transaction.Commit() && ok;
}

stMUCRoomMembers* CDataMgr::GetMucRoomMembers(const std::string& roomJid) {
    return m->rooms.GetMucRoomMembers(roomJid);
}

bool CDataMgr::DeleteMucRoomMembers(const std::string& roomJid) {
    return m->rooms.DeleteMucRoomMembers(roomJid);
}

// Live classes.

bool CDataMgr::SaveTavloSchools(const stSchool& school) { return m->liveClasses.SaveTavloSchools(school); }

bool CDataMgr::UpdateTavloSchool(const stSchool& school) { return m->liveClasses.UpdateTavloSchool(school); }

bool CDataMgr::DeleteTavloSchool(const std::string& schoolId) {
    return m->liveClasses.DeleteTavloSchool(schoolId);
}

std::vector<std::shared_ptr<stSchool>>* CDataMgr::GetTavloSchools() {
    return m->liveClasses.GetTavloSchools();
}

stSchool* CDataMgr::GetTavloSchool(const std::string& schoolId) {
    return m->liveClasses.GetTavloSchool(schoolId);
}

bool CDataMgr::ClearTavloSchools() { return m->liveClasses.ClearTavloSchools(); }

bool CDataMgr::SaveTavloClasses(const stClass& cls) { return m->liveClasses.SaveTavloClasses(cls); }

bool CDataMgr::UpdateTavloClass(const stClass& cls) { return m->liveClasses.UpdateTavloClass(cls); }

bool CDataMgr::DeleteTavloClass(const std::string& classId) {
    return m->liveClasses.DeleteTavloClass(classId);
}

std::vector<std::shared_ptr<stClass>>* CDataMgr::GetTavloClassesOfSchool(const std::string& schoolId) {
    return m->liveClasses.GetTavloClassesOfSchool(schoolId);
}

std::vector<std::shared_ptr<stClass>>* CDataMgr::GetTavloClasses() {
    return m->liveClasses.GetTavloClasses();
}

bool CDataMgr::DeleteTavloClassesOfSchool(const std::string& schoolId) {
    return m->liveClasses.DeleteTavloClassesOfSchool(schoolId);
}

bool CDataMgr::ClearTavloClasses() { return m->liveClasses.ClearTavloClasses(); }

bool CDataMgr::SaveTavloMembers(const stTavloMember& member) {
    return m->liveClasses.SaveTavloMembers(member);
}

bool CDataMgr::DeleteTavloMember(const std::string& memberId) {
    return m->liveClasses.DeleteTavloMember(memberId);
}

std::vector<std::shared_ptr<stTavloMember>>* CDataMgr::GetTavloMembers(const std::string& classId) {
    return m->liveClasses.GetTavloMembers(classId);
}

bool CDataMgr::DeleteTavloMembersOfSchool(const std::string& schoolId) {
    return m->liveClasses.DeleteTavloMembersOfSchool(schoolId);
}

bool CDataMgr::DeleteTavloMembersOfClass(const std::string& classId) {
    return m->liveClasses.DeleteTavloMembersOfClass(classId);
}

std::string CDataMgr::GetTavloMemberOfClass(const std::string& profileId, const std::string& classId) {
    return m->liveClasses.GetTavloMemberOfClass(profileId, classId);
}

bool CDataMgr::ClearTavloMembers() { return m->liveClasses.ClearTavloMembers(); }

// Friends.

bool CDataMgr::AddOrUpdateFriend(stFriendInfo* info) { return m->friends.AddOrUpdateFriend(info); }

bool CDataMgr::DeleteFriend(const std::string& jid) { return m->friends.DeleteFriend(jid); }

std::vector<std::shared_ptr<stFriendInfo>>* CDataMgr::GetFriends() { return m->friends.GetFriends(); }

bool CDataMgr::ClearFriends() { return m->friends.ClearFriends(); }

// Messages.

int CDataMgr::AddMessage(CMessageStruct* msg) { return m->messages.AddMessage(msg); }

bool CDataMgr::UpdateMessage(CMessageStruct* msg) { return m->messages.UpdateMessage(msg); }

CMessageStruct* CDataMgr::FindMessage(const std::string& conversationId, int64_t sequence) {
    return m->messages.FindMessage(conversationId, sequence);
}

CMessageStruct* CDataMgr::GetMessageByStanzaId(const std::string& stanzaId) {
    return m->messages.GetMessageByStanzaId(stanzaId);
}

bool CDataMgr::DeleteMessageByStanzaId(const std::string& stanzaId) {
    return m->messages.DeleteMessageByStanzaId(stanzaId);
}

CDataMgr::MessageList* CDataMgr::LoadMessage(const std::string& conversationId, int offset, int count) {
    return m->messages.LoadMessage(conversationId, offset, count);
}

CDataMgr::MessageList* CDataMgr::LoadContinuousMessage(const std::string& conversationId, uint32_t anchorTime,
                                                       int64_t anchorSequence, int count) {
    return m->messages.LoadContinuousMessage(conversationId, anchorTime, anchorSequence, count);
}

bool CDataMgr::MarkMessagesRead(const std::string& conversationId) {
    return m->messages.MarkMessagesRead(conversationId);
}

bool CDataMgr::DeleteConversation(const std::string& conversationId) {
    bool ok = m->messages.DeleteConversation(conversationId);
    if (ok)
        m->sessions.DeleteSession(conversationId);
    return ok;
}

bool CDataMgr::DeleteMessagesBefore(const std::string& conversationId, int64_t datetime) {
    return m->messages.DeleteMessagesBefore(conversationId, datetime);
}

std::vector<std::string> CDataMgr::GetUnsentStanzaIds(const std::string& senderBareJid) {
    return m->messages.GetUnsentStanzaIds(senderBareJid);
}

int64_t CDataMgr::GetMaxSequence(const std::string& conversationId) {
    return m->messages.GetMaxSequence(conversationId);
}

sql::Condition CDataMgr::MakeConversationCondition(const std::string& conversationId) {
    return CMessagesStore::ConversationIs(conversationId);
}

void CDataMgr::SaveMessageAndSession(CMessageStruct* msg, CSessionStruct* session) {
    if (msg)
        m->messages.AddMessage(msg);
    // The message lock is released: the session lock is never taken inside it.
    if (session)
        m->sessions.AddOrUpdateSession(session);
}

// Sessions.

bool CDataMgr::AddOrUpdateSession(CSessionStruct* session) { return m->sessions.AddOrUpdateSession(session); }

bool CDataMgr::UpdateSession(CSessionStruct* session) { return m->sessions.UpdateSession(session); }

bool CDataMgr::DeleteSession(const std::string& peer) { return m->sessions.DeleteSession(peer); }

std::vector<std::shared_ptr<CSessionStruct>>* CDataMgr::GetSessions(int offset, int count) {
    return m->sessions.GetSessions(offset, count);
}

std::shared_ptr<CSessionStruct> CDataMgr::GetSession(const std::string& peer) {
    return m->sessions.GetSession(peer);
}

CSessionStruct* CDataMgr::GetSessionByStanzaId(const std::string& stanzaId) {
    return m->sessions.GetSessionByStanzaId(stanzaId);
}

bool CDataMgr::ClearSessionUnread(const std::string& peer) { return m->sessions.ClearSessionUnread(peer); }

bool CDataMgr::UpdateSessionColumns(const std::string& peer, bool pin) {
    return m->sessions.UpdateSessionColumns(peer, pin);
}

int64_t CDataMgr::GetMaxSessionWeight() { return m->sessions.GetMaxSessionWeight(); }

int64_t CDataMgr::GetSessionTime(const std::string& peer) { return m->sessions.GetSessionTime(peer); }

void CDataMgr::SaveDraft(const std::map<std::string, std::string>& drafts) {
    std::unique_ptr<CTransaction> transaction;
    if (drafts.size() > 10)
        transaction = std::make_unique<CTransaction>(*this);
    m->sessions.SaveDraft(drafts);
    if (transaction)
        transaction->Commit();
}

// Local search.

std::vector<std::shared_ptr<stMemberSummary>>* CDataMgr::SearchSessionMembers(const std::string& keyword,
                                                                              int page) {
    return m->search.SearchSessionMembers(keyword, page);
}

std::vector<std::shared_ptr<stMemberSummary>>* CDataMgr::SearchMembers(const std::string& keyword, int page) {
    return m->search.SearchMembers(keyword, page);
}

std::vector<std::shared_ptr<stMUCRoomInfo>>* CDataMgr::SearchMucRooms(const std::string& keyword, int page) {
    return m->search.SearchMucRooms(keyword, page);
}

std::vector<std::shared_ptr<stPhoneContactStruct>>* CDataMgr::SearchPhoneContacts(const std::string& keyword,
                                                                                  int page) {
    return m->search.SearchPhoneContacts(keyword, page);
}

std::vector<std::shared_ptr<stTavloMember>>* CDataMgr::SearchTavloMembers(const std::string& keyword,
                                                                          int pageIndex, int pageSize) {
    return m->search.SearchTavloMembers(keyword, pageIndex, pageSize);
}

CDataMgr::MessageList* CDataMgr::SearchMessage(const std::string& conversationId, int page, int pageSize,
                                               int* pageCount, int contentType, const std::string& keyword) {
    return m->search.SearchMessage(conversationId, page, pageSize, pageCount, contentType, keyword);
}

bool CDataMgr::GetSectionRecordCount(const std::string& conversationId, int64_t start, int64_t end,
                                     uint32_t sectionLength, std::map<int64_t, int32_t>& counts,
                                     int contentType, const std::string& keyword) {
    return m->search.GetSectionRecordCount(conversationId, start, end, sectionLength, counts, contentType,
                                           keyword);
}

int32_t CDataMgr::GetCountAfterDatetime(const std::string& conversationId, uint32_t datetime, int contentType,
                                        const std::string& keyword) {
    return m->search.GetCountAfterDatetime(conversationId, datetime, contentType, keyword);
}

std::vector<std::tuple<std::string, std::string, std::string>>* CDataMgr::SearchMucRoomMembers(
    const std::string& roomJid, const std::string& keyword) {
    return m->search.SearchMucRoomMembers(roomJid, keyword);
}

std::string CDataMgr::MakeFuzzyPattern(const std::string& keyword) {
    return CSearchStore::MakeFuzzyPattern(keyword);
}

sql::Condition CDataMgr::MakeMessageSearchFilter(const std::string& conversationId, int contentType,
                                                 const std::string& keyword) {
    return CSearchStore::MakeMessageSearchFilter(conversationId, contentType, keyword);
}

// Moments.

bool CDataMgr::AddOrUpdateMoment(const stMoment* moment) { return m->moments.AddOrUpdateMoment(moment); }

bool CDataMgr::DeleteMoment(const std::string& momentId) { return m->moments.DeleteMoment(momentId); }

bool CDataMgr::DeleteMomentsByCondition(const std::string& publisher) {
    return m->moments.DeleteMomentsByCondition(publisher);
}

std::vector<stMoment>* CDataMgr::GetMoments(const std::string& beforeId, const std::string& publisher,
                                            int count) {
    return m->moments.GetMoments(beforeId, publisher, count);
}

stMoment* CDataMgr::GetMoment(const std::string& momentId) { return m->moments.GetMoment(momentId); }

bool CDataMgr::AddOrUpdateMomentComment(const stMomentComment* comment) {
    return m->moments.AddOrUpdateMomentComment(comment);
}

std::vector<stMomentComment>* CDataMgr::GetMomentComments(const std::string& momentId, int page,
                                                          int pageSize) {
    return m->moments.GetMomentComments(momentId, page, pageSize);
}

bool CDataMgr::DeleteMomentComments(const std::string& momentId) {
    return m->moments.DeleteMomentComments(momentId);
}

bool CDataMgr::SetMomentLike(const stMomentLike* likes) {
    std::unique_ptr<CTransaction> transaction;
    if (likes && likes->likes.size() > 10)
        transaction = std::make_unique<CTransaction>(*this);
    bool ok = m->moments.SetMomentLike(likes);
    if (transaction)
        transaction->Commit();
    return ok;
}

stMomentLike* CDataMgr::GetMomentLikes(const std::string& momentId) {
    return m->moments.GetMomentLikes(momentId);
}

bool CDataMgr::AddOrUpdateMomentMessage(const CMomentsMessage* notice) {
    return m->moments.AddOrUpdateMomentMessage(notice);
}

std::vector<std::shared_ptr<CMomentsMessage>>* CDataMgr::GetMomentMessages(const std::string& beforeId,
                                                                           int count) {
    return m->moments.GetMomentMessages(beforeId, count);
}

// Phone contacts and presence.

bool CDataMgr::AddOrUpdatePhoneContact(stPhoneContactStruct* contact) {
    return m->contacts.AddOrUpdatePhoneContact(contact);
}

bool CDataMgr::DeletePhoneContact(const std::string& luid) { return m->contacts.DeletePhoneContact(luid); }

bool CDataMgr::ClearPhoneContacts() { return m->contacts.ClearPhoneContacts(); }

std::vector<std::shared_ptr<stPhoneContactStruct>>* CDataMgr::GetPhoneContacts() {
    return m->contacts.GetPhoneContacts();
}

bool CDataMgr::WritePhoneContactValue(const std::pair<std::string, std::string>* luidAndProfileId) {
    return m->contacts.WritePhoneContactValue(luidAndProfileId);
}

bool CDataMgr::WritePresenceRow(const stDBPresence* presence) {
    return m->contacts.WritePresenceRow(presence);
}

void CDataMgr::GetPresenceOfJids(const std::vector<std::string>& jids,
                                 std::vector<stStoredPresence>& result) {
    m->contacts.GetPresenceOfJids(jids, result);
}

// Reliable notices.

bool CDataMgr::AddReliableNotice(const stReliableNotice* notice) {
    return m->notices.AddReliableNotice(notice);
}

bool CDataMgr::AddNoticeReceiver(const std::string& noticeId, const std::string& orgId,
                                 const std::string& receiver, int state) {
    return m->notices.AddNoticeReceiver(noticeId, orgId, receiver, state);
}

bool CDataMgr::UpdateNoticeReceiverState(const std::string& noticeId, const std::string& orgId,
                                         const std::string& receiver) {
    return m->notices.UpdateNoticeReceiverState(noticeId, orgId, receiver);
}

std::vector<std::shared_ptr<stReliableNotice>>* CDataMgr::GetSentReliableNotices() {
    return m->notices.GetSentReliableNotices();
}

std::vector<std::shared_ptr<stReliableNotice>>* CDataMgr::GetReceivedReliableNotices() {
    return m->notices.GetReceivedReliableNotices();
}

int64_t CDataMgr::GetLatestNoticeSequence(bool sent) { return m->notices.GetLatestNoticeSequence(sent); }

std::vector<std::shared_ptr<stReliableNotice>>* CDataMgr::GetReceiverHistoryNotices(const std::string&,
                                                                                    int64_t sequence) {
    return m->notices.GetReceiverHistoryNotices(sequence);
}

stReliableNotice* CDataMgr::GetReliableNotice(const std::string& noticeId, const std::string&) {
    return m->notices.GetReliableNotice(noticeId);
}

std::map<std::string, int>* CDataMgr::GetNoticeReceiverStates(const std::string& noticeId,
                                                              const std::string&) {
    return m->notices.GetNoticeReceiverStates(noticeId);
}

bool CDataMgr::SetReliableNoticeState(const std::string&) { return m->notices.SetReliableNoticeState(); }

std::vector<std::shared_ptr<stReliableNotice>>* CDataMgr::QueryReliableNotices(const sql::Condition& where) {
    return m->notices.QueryReliableNotices(where);
}

// Service directory.

void CDataMgr::SetServiceIconLocalPath(const std::string& iconUrl, const std::string& localPath) {
    m->services.SetServiceIconLocalPath(iconUrl, localPath);
}

std::string CDataMgr::GetServiceIconLocalPath(const std::string& iconUrl) {
    return m->services.GetServiceIconLocalPath(iconUrl);
}

bool CDataMgr::UpdateServiceIconLocalPath(const std::string& iconUrl, const std::string& localPath) {
    return m->services.UpdateServiceIconLocalPath(iconUrl, localPath);
}

std::vector<std::shared_ptr<stServiceInfo>> CDataMgr::GetServiceInfos() {
    return m->services.GetServiceInfos();
}

bool CDataMgr::AddOrUpdateServiceInfo(const std::shared_ptr<stServiceInfo>& info) {
    return m->services.AddOrUpdateServiceInfo(info);
}

bool CDataMgr::DeleteServiceInfo(const std::string& serviceId) {
    return m->services.DeleteServiceInfo(serviceId);
}

bool CDataMgr::ClearServiceInfo() { return m->services.ClearServiceInfo(); }

std::unique_ptr<stAdListInfo> CDataMgr::GetServiceAds(const std::string& location) {
    return m->services.GetServiceAds(location);
}

bool CDataMgr::AddOrUpdateServiceAd(std::pair<std::string, int> locationAndInterval) {
    return m->services.AddOrUpdateServiceAd(std::move(locationAndInterval));
}

bool CDataMgr::AddOrUpdateServiceAdPic(const std::shared_ptr<stAdPicInfo>& pic) {
    return m->services.AddOrUpdateServiceAdPic(pic);
}

bool CDataMgr::DeleteServiceAdPic(const std::string& adPicId) {
    return m->services.DeleteServiceAdPic(adPicId);
}

bool CDataMgr::DeleteServiceAdPicsAt(const std::string& location) {
    return m->services.DeleteServiceAdPicsAt(location);
}

// Pinyin lookup.

void CDataMgr::InitPhoneticizeMap() { m->pinyin.InitPhoneticizeMap(); }

void CDataMgr::getChsPhoneticize(const std::string& text, std::string& result) {
    Phoneticize(m->pinyin, text, result);
}
