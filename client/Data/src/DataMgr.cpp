/*
 * Owns the account's databases and the stores over them, and runs the work that spans several
 * stores or needs one transaction. Init picks the user, opens the files and hands the stores their
 * tables; after a failed open the tables are released, so the stores cannot work on an earlier
 * account. The batch lock, the transaction and the depth count form one shared state:
 * TransactionBegin leaves the lock held and TransactionEnd gives it back, so both must run on the
 * same thread. Teardown goes from the transaction to the tables to the connections.
 */
#include "Data/DataMgr.h"

#include "Common/AppFolders.h"
#include "Indexes.h"
#include "LogFile/LogLine.h"
#include "LogFile/MethodTrace.h"

namespace {

// Set by the first GetInstance and cleared when that object is destroyed, so a later GetInstance
// builds a new one.
CDataMgr* g_instance = nullptr;

}  // namespace

// The files, the batch state and the stores. Declared in this order so that every table object goes
// before its database, and a store before the stores it uses.
struct CDataMgr::CParts {
    // Members are built in the order they are declared below, whatever the order of this list.
    // Each store passed as an argument must therefore be declared above the one that takes it:
    // avatars before keyValues, members before friends, messages before sessions.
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
    // Held for the whole batch, not just while the two fields below are touched, so another thread
    // that begins a batch waits until this one has ended.
    CLock batchLock{kRankBatch, "batch"};
    std::unique_ptr<sql::Transaction> transaction;  // these two guarded by batchLock
    // Begins not yet ended: 0 is no batch, 1 the outermost, 2 or more are joined inner ones. The
    // transaction object exists only while this is above 0.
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

// The order matters: the batch has to end while the account connection is still open, and the
// table objects must go before the databases they were opened on.
CDataMgr::~CDataMgr() {
    VT_METHOD_TRACE();
    ResetSessionStore(this);
    m->transaction.reset();  // an unfinished batch keeps what it wrote
    ReleaseTables();
    m->shared.close();
    m->account.close();
    // An instance other than the shared one leaves the pointer alone.
    if (g_instance == this)
        g_instance = nullptr;
}

// Drops the table objects of the stores that keep them between calls. The live class store is
// absent because it makes its table objects for each call.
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

// A null name is taken as an empty one. False means that no account is open afterwards; true comes
// either from a full opening or at once, when Switch finds nothing to change.
bool CDataMgr::Init(const char* userName) {
    VT_METHOD_TRACE();
    std::string user = userName ? userName : "";
    // The open state goes in with the name, since the name alone does not tell whether an earlier
    // Init got as far as opening the file.
    if (m->user.Switch(user, m->account.isOpen()))
        return true;
    std::string dir = GetAccountDataDir(user);
    // An empty folder must stay an empty path: adding the file name to it would give "/Veltis.db",
    // a file at the root.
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

    // Key values need both files: ETags and url paths belong to the account, update times to the
    // shared file. Search takes no argument below because it was given the account database when
    // it was built.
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

    // Both steps come after the stores are open, as the trigger needs the name of the ETag table
    // and the indexes need their tables to exist.
    CreateDeptDeleteTrigger();
    CreateIndexes(m->account);
    return true;
}

void CDataMgr::CreateTableIfMissing(TablePtr table) {
    if (table && !table->exists())
        table->create();
}

// The trigger belongs to the organization store but refers to a table of the key value store, so
// the name is passed across here. Without an ETag table no trigger is made.
void CDataMgr::CreateDeptDeleteTrigger() {
    if (std::shared_ptr<sql::Table> etag = m->keyValues.ETagTable())
        m->organization.CreateDeptDeleteTrigger(m->account, etag->name());
}

// Batches.

void CDataMgr::TransactionBegin() {
    m->batchLock.Lock();  // held until the matching commit
    // Joined begins are counted too, so that the ends can be paired with them: begin, begin, end,
    // end takes the depth through 1, 2, 1, 0, and only the last end commits.
    if (++m->batchDepth > 1) {
        // Transactions do not nest: an inner begin joins the open one.
        VT_LOG_WARN("a transaction is already open on this thread");
        // The lock stays held once more for this inner begin; the matching TransactionEnd releases
        // that hold.
        return;
    }
    m->transaction = std::make_unique<sql::Transaction>(m->account);
    // After a failed begin the depth is still 1 and the lock still held, so the caller must end
    // the batch all the same.
    if (!m->transaction->active())
        VT_LOG_ERROR("cannot begin a transaction: " << m->account.errMsg());
    VT_LOG_DEBUG("transaction begun");
}

void CDataMgr::TransactionCommit() { TransactionEnd(); }

// False when no batch is open. Called from another thread, it waits for the running batch to end,
// because that batch holds the lock.
bool CDataMgr::TransactionAllWritten() {
    CAutoLock lock(m->batchLock);
    return m->batchDepth > 0 && m->transaction && m->transaction->allWritten();
}

// The outermost end returns the result of the commit; an inner end commits nothing and returns
// whether all writes so far succeeded. With no batch open it returns before the explicit Unlock,
// since there is no hold from a begin to give back.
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
    // The lock is held twice at this point, and the hold of the CAutoLock goes by itself on
    // return.
    m->batchLock.Unlock();  // the hold taken by TransactionBegin
    return ok;
}

// Ties a batch to a scope. The destructor ends a batch that is still open, so an early return
// commits what was written and does not roll it back.
CDataMgr::CTransaction::CTransaction(CDataMgr& mgr) : m_mgr(mgr), m_open(true) { m_mgr.TransactionBegin(); }

CDataMgr::CTransaction::~CTransaction() { Commit(); }

// Only the first call gives the real result; a later one returns false and does nothing.
bool CDataMgr::CTransaction::Commit() {
    if (!m_open)
        return false;
    // Cleared first so that the destructor does not end the batch again, which would lower the
    // depth of an enclosing batch and commit it too early.
    m_open = false;
    return m_mgr.TransactionEnd();
}

// The stores.

CKeyValuesStore& CDataMgr::KeyValues() { return m->keyValues; }
CDefaultAvatarsStore& CDataMgr::DefaultAvatars() { return m->avatars; }
COrganizationStore& CDataMgr::Organization() { return m->organization; }
CMembersStore& CDataMgr::Members() { return m->members; }
CRoomsStore& CDataMgr::Rooms() { return m->rooms; }
CLiveClassesStore& CDataMgr::LiveClasses() { return m->liveClasses; }
CFriendsStore& CDataMgr::Friends() { return m->friends; }
CMessagesStore& CDataMgr::Messages() { return m->messages; }
CSessionsStore& CDataMgr::Sessions() { return m->sessions; }
CSearchStore& CDataMgr::Search() { return m->search; }
CMomentsStore& CDataMgr::Moments() { return m->moments; }
CContactsStore& CDataMgr::Contacts() { return m->contacts; }
CNoticesStore& CDataMgr::Notices() { return m->notices; }
CServicesStore& CDataMgr::Services() { return m->services; }
CPinyinLookup& CDataMgr::Pinyin() { return m->pinyin; }

// Operations over more than one store.

std::unique_ptr<stAllMemSummaryDept> CDataMgr::GetDepartmentTree(const std::string& deptId) {
    std::unique_ptr<stAllMemSummaryDept> node = m->organization.GetDepartmentNode(deptId);
    if (!node)
        return nullptr;
    // The links already in the node supply the ids for two bulk reads, in place of one read per
    // member.
    std::vector<int64_t> profileIds;
    for (const auto& link : node->memberDepts)
        profileIds.push_back(link->profileid);
    m->members.ReadMembers(profileIds, node->members);
    m->organization.ReadMemberOrgsOfProfiles(profileIds, node->memberOrgs);
    return node;
}

// Fills the three sets from one department's links. An empty id or a failed read of the links ends
// the call before the other stores are asked. The linked ids then go to the store that owns each
// kind, which collects the ones its table holds.
void CDataMgr::GetDepartmentMemberLinks(const std::string& deptId, std::set<int64_t>& profileIds,
                                        std::set<int64_t>& memberIds, std::set<int64_t>& linkIds) {
    if (deptId.empty())
        return;
    std::vector<int64_t> linkedMembers, linkedProfiles;
    if (!m->organization.ReadDepartmentLinks(deptId, linkIds, linkedMembers, linkedProfiles))
        return;
    m->organization.CollectMemberIds(std::move(linkedMembers), memberIds);
    m->members.CollectProfileIds(std::move(linkedProfiles), profileIds);
}

// The key "profileid" searches by profile id and any other key by mobile. Null means that no
// profile matched.
std::unique_ptr<stDetailMembers> CDataMgr::GetMemberInfo(const std::string& value, const std::string& key) {
    sql::Condition where = key == "profileid" ? sql::Condition::equals("profileid", value)
                                              : sql::Condition::equals("mobile", value);
    auto detail = std::make_unique<stDetailMembers>();
    detail->member = m->members.GetMemberDetail(where);
    if (!detail->member)
        return nullptr;
    // Memberships are read by profile id, so a mobile number that found profile 42 turns the
    // condition into profileid = 42.
    if (key == "mobile")
        where = sql::Condition::equals("profileid", detail->member->profileid);
    m->organization.ReadMembershipsWhere(where, detail->memberOrgs, detail->memberDepts);
    return detail;
}

bool CDataMgr::SetMucRoomMembers(const stMUCRoomMembers& list) {
    if (!m->rooms.HasMemberTable())
        return false;
    // An empty list counts as success and changes nothing; it does not clear the members of a
    // room.
    if (list.members.empty())
        return true;
    CTransaction transaction(*this);
    bool ok = m->rooms.WriteMucRoomMembers(list);
    // Commit stands on the left so that the batch ends here even when ok is false.
    return transaction.Commit() && ok;
}

// The session goes only after its messages are gone, so a failed delete leaves the conversation
// listed.
bool CDataMgr::DeleteConversation(const std::string& conversationId) {
    bool ok = m->messages.DeleteConversation(conversationId);
    if (ok)
        m->sessions.DeleteSession(conversationId);
    return ok;
}

void CDataMgr::SaveMessageAndSession(CMessageStruct* msg, CSessionStruct* session) {
    if (msg)
        m->messages.AddMessage(msg);
    // The message lock is released: the session lock is never taken inside it.
    if (session)
        m->sessions.AddOrUpdateSession(session);
}

void CDataMgr::SaveDraft(const std::map<std::string, std::string>& drafts) {
    std::unique_ptr<CTransaction> transaction;
    // Ten drafts are written one by one; eleven share one transaction.
    if (drafts.size() > 10)
        transaction = std::make_unique<CTransaction>(*this);
    m->sessions.SaveDraft(drafts);
    if (transaction)
        transaction->Commit();
}

bool CDataMgr::SetMomentLike(const stMomentLike* likes) {
    std::unique_ptr<CTransaction> transaction;
    // Uses the threshold of SaveDraft. The null test only protects the size read: a null pointer
    // is still passed on to the store.
    if (likes && likes->likes.size() > 10)
        transaction = std::make_unique<CTransaction>(*this);
    bool ok = m->moments.SetMomentLike(likes);
    if (transaction)
        transaction->Commit();
    return ok;
}

std::shared_ptr<CSessionStruct> CDataMgr::GetSession(const std::string& peer) {
    return m->sessions.GetSession(peer);
}
