#include "Data/DataMgr.h"

#include "AppFolders.h"
#include "Data/TableDefinitions.h"
#include "LogLine.h"
#include "MethodTrace.h"

namespace {

CDataMgr* g_instance = nullptr;

}  // namespace

CDataMgr* CDataMgr::GetInstance()
{
    if (!g_instance) {
        g_instance = new CDataMgr;
        SetSessionStore(g_instance);
    }
    return g_instance;
}

CDataMgr::CDataMgr() : m_pinyin(std::make_unique<CPinyinLookup>(GetPhoneticizeDbPath())) {}

CDataMgr::~CDataMgr()
{
    VT_METHOD_TRACE();
    ResetSessionStore(this);
    m_transaction.reset();  // an unfinished batch keeps what it wrote
    m_trgDeptDelete.reset();
    ReleaseTables();
    m_dbDefaultAvatar.close();
    m_pinyin.reset();
    m_db.close();
    if (g_instance == this)
        g_instance = nullptr;
}

void CDataMgr::ReleaseTables()
{
    struct Holder {
        CLock& lock;
        TablePtr& table;
    } const holders[] = {
        {m_lockFriends, m_tbFriends},  // before member_profile, as the friend operations take them
        {m_lockDept, m_tbDept},
        {m_lockMembers, m_tbMembers},
        {m_lockMemberDept, m_tbMemberDept},
        {m_lockOrganization, m_tbOrganization},
        {m_lockMemberOrg, m_tbMemberOrg},
        {m_lockETag, m_tbETag},
        {m_lockMessage, m_tbMessage},
        {m_lockMucRoom, m_tbMucRoom},
        {m_lockMucRoomMember, m_tbMucRoomMember},
        {m_lockReliableNotice, m_tbReliableNotice},
        {m_lockNoticeReciever, m_tbNoticeReciever},
        {m_lockUrlLocalPath, m_tbUrlLocalPath},
        {m_lockSession, m_tbSession},
        {m_lockPresence, m_tbPresence},
        {m_lockMoments, m_tbMoments},
        {m_lockMomentComment, m_tbMomentComment},
        {m_lockMomentLike, m_tbMomentLike},
        {m_lockMomentsMessage, m_tbMomentsMessage},
        {m_lockIsVeltiser, m_tbIsVeltiser},
        {m_lockPhoneContact, m_tbPhoneContact},
        {m_lockDefaultAvatar, m_tbDefaultAvatar},
        {m_lockUpdateTime, m_tbUpdateTime},
        {m_lockServiceIcon, m_tbServiceIcon},
        {m_lockServiceInfo, m_tbServiceInfo},
        {m_lockServiceAd, m_tbServiceAd},
        {m_lockServiceAdPic, m_tbServiceAdPic},
    };
    for (const auto& h : holders) {
        CAutoLock lock(h.lock);
        h.table.reset();
    }
}

std::string CDataMgr::GetAccountUserName()
{
    CAutoLock lock(m_lockUserName);
    return m_strUserName;
}

bool CDataMgr::Init(const char* userName)
{
    VT_METHOD_TRACE();
    std::string user = userName ? userName : "";
    {
        CAutoLock lock(m_lockUserName);
        if (m_db.isOpen() && m_strUserName == user)
            return true;
        m_strUserName = user;
    }
    std::string dir = GetAccountDataDir(user);
    std::string path = dir.empty() ? std::string() : dir + "/Veltis.db";
    if (path.empty()) {
        VT_LOG_ERROR("no account folder for the user name");
        ReleaseTables();
        m_db.close();  // nothing of the earlier account stays reachable
        return false;
    }
    if (!m_db.open(path)) {
        VT_LOG_ERROR(m_db.errMsg());
        // The old table objects are on the closed connection: drop them so every operation returns
        // its failure value until the next successful Init.
        ReleaseTables();
        return false;
    }
    m_db.setTriggerRecursive(true);
    VT_LOG_DEBUG("1");

    struct Entry {
        CLock& lock;
        TablePtr& table;
        const char* name;
        const sql::Field* definition;
        sql::Database& db;
        bool always;
    };
    auto build = [](const Entry& e, CDataMgr& self) {
        CAutoLock lock(e.lock);
        e.table = std::make_shared<sql::Table>(e.db.getHandle(), e.name, e.definition);
        if (e.always)
            e.table->create();
        else
            self.CreateTableIfMissing(e.table);
    };
    const Entry accountTables[] = {
        {m_lockETag, m_tbETag, "etag", definition_etag, m_db, false},
        {m_lockDept, m_tbDept, "org_dept", definition_org_dept, m_db, false},
        {m_lockMembers, m_tbMembers, "member_profile", definition_member_profile, m_db, false},
        {m_lockMemberDept, m_tbMemberDept, "org_member_department", definition_org_member_department, m_db, false},
        {m_lockOrganization, m_tbOrganization, "organization", definition_organization, m_db, false},
        {m_lockMemberOrg, m_tbMemberOrg, "org_member_Org", definition_org_member_Org, m_db, false},
        {m_lockIsVeltiser, m_tbIsVeltiser, "org_isVeltiser", definition_org_isVeltiser, m_db, false},
        {m_lockMucRoom, m_tbMucRoom, "mucroom", definition_mucroom, m_db, false},
        {m_lockMucRoomMember, m_tbMucRoomMember, "mucroommember", definition_mucroommember, m_db, false},
        {m_lockMessage, m_tbMessage, "message", definition_message, m_db, false},
        {m_lockReliableNotice, m_tbReliableNotice, "reliablenotice", definition_reliablenotice, m_db, false},
        {m_lockNoticeReciever, m_tbNoticeReciever, "noticereciever", definition_noticereciever, m_db, false},
        {m_lockUrlLocalPath, m_tbUrlLocalPath, "urllocalpath", definition_urllocalpath, m_db, false},
        {m_lockSession, m_tbSession, "session", definition_session, m_db, false},
    };
    bool first = true;
    for (const Entry& e : accountTables) {
        if (first) {
            CAutoLock lock(e.lock);
            VT_LOG_DEBUG("2");
            first = false;
        }
        build(e, *this);
    }

    m_dbDefaultAvatar.open(GetDefaultAvatarDbPath());
    const Entry laterTables[] = {
        {m_lockDefaultAvatar, m_tbDefaultAvatar, "defaultavatar", definition_defaultavatar, m_dbDefaultAvatar, true},
        {m_lockUpdateTime, m_tbUpdateTime, "updateTime", definition_updateTime, m_dbDefaultAvatar, true},
        {m_lockServiceIcon, m_tbServiceIcon, "service_icon", definition_service_icon, m_db, false},
        {m_lockServiceInfo, m_tbServiceInfo, "service_info", definition_service_info, m_db, false},
        {m_lockServiceAd, m_tbServiceAd, "service_ad", definition_service_ad, m_db, false},
        {m_lockServiceAdPic, m_tbServiceAdPic, "service_ad_pic", definition_service_ad_pic, m_db, false},
        {m_lockFriends, m_tbFriends, "friends", definition_friends, m_db, true},
        {m_lockPhoneContact, m_tbPhoneContact, "phoneContact", definition_phoneContact, m_db, true},
        {m_lockPresence, m_tbPresence, "presence", definition_presence, m_db, true},
        {m_lockMoments, m_tbMoments, "moments", definition_moments, m_db, true},
        {m_lockMomentComment, m_tbMomentComment, "momentComment", definition_momentComment, m_db, true},
        {m_lockMomentLike, m_tbMomentLike, "momentLike", definition_momentLike, m_db, true},
        {m_lockMomentsMessage, m_tbMomentsMessage, "moments_message", definition_moments_message, m_db, true},
    };
    for (const Entry& e : laterTables)
        build(e, *this);

    CreateDeptDeleteTrigger();
    CreateIndexes();
    return true;
}

void CDataMgr::CreateTableIfMissing(TablePtr table)
{
    if (table && !table->exists())
        table->create();
}

void CDataMgr::CreateDeptDeleteTrigger()
{
    TablePtr dept, etag, memberDept;
    {
        CAutoLock lock(m_lockDept);
        dept = m_tbDept;
    }
    {
        CAutoLock lock(m_lockETag);
        etag = m_tbETag;
    }
    {
        CAutoLock lock(m_lockMemberDept);
        memberDept = m_tbMemberDept;
    }
    if (!dept || !etag || !memberDept)
        return;
    // Fixed text: the rows come from OLD, never from a caller.
    std::string body = "Delete From " + dept->name() + " where parentid=OLD.deptid;" + "Delete From " +
                       etag->name() + " where key like '50_30___'||OLD.deptid;" + "Delete From " +
                       memberDept->name() + " where deptid=OLD.deptid";
    m_trgDeptDelete = std::make_shared<sql::Trigger>(m_db.getHandle(), "Trg_AftDeptDel", dept->name(),
                                                     sql::trigger_after, sql::trigger_delete, body);
    m_trgDeptDelete->create();
}

void CDataMgr::TransactionBegin()
{
    m_lockTransaction.Lock();  // held until the matching commit
    if (++m_transactionDepth > 1) {
        // Transactions do not nest: an inner begin joins the open one.
        VT_LOG_WARN("a transaction is already open on this thread");
        return;
    }
    m_transaction = std::make_unique<sql::Transaction>(m_db);
    if (!m_transaction->active())
        VT_LOG_ERROR("cannot begin a transaction: " << m_db.errMsg());
    VT_LOG_DEBUG("transaction begun");
}

void CDataMgr::TransactionCommit()
{
    TransactionEnd();
}

bool CDataMgr::TransactionAllWritten()
{
    CAutoLock lock(m_lockTransaction);
    return m_transactionDepth > 0 && m_transaction && m_transaction->allWritten();
}

bool CDataMgr::TransactionEnd()
{
    CAutoLock lock(m_lockTransaction);
    if (m_transactionDepth == 0) {
        VT_LOG_ERROR("no transaction is open");
        return false;
    }
    bool ok = m_transaction && m_transaction->allWritten();
    if (--m_transactionDepth == 0) {
        ok = m_transaction && m_transaction->commit();
        if (!ok)
            VT_LOG_ERROR("the batch ended short: " << m_db.errMsg());
        m_transaction.reset();
        VT_LOG_DEBUG("transaction ended");
    }
    m_lockTransaction.Unlock();  // the hold taken by TransactionBegin
    return ok;
}

CDataMgr::CTransaction::CTransaction(CDataMgr& mgr) : m_mgr(mgr), m_open(true)
{
    m_mgr.TransactionBegin();
}

CDataMgr::CTransaction::~CTransaction()
{
    Commit();
}

bool CDataMgr::CTransaction::Commit()
{
    if (!m_open)
        return false;
    m_open = false;
    return m_mgr.TransactionEnd();
}

void CDataMgr::InitPhoneticizeMap()
{
    m_pinyin->InitPhoneticizeMap();
}

void CDataMgr::getChsPhoneticize(const std::string& text, std::string& result)
{
    m_pinyin->InitPhoneticizeMap();
    VT_METHOD_TRACE();
    VT_LOG_DEBUG(text);
    m_pinyin->getChsPhoneticize(text, result);
}
