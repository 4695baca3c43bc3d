// The organisation service client: its machinery (the parser table, sending with entity tags, the
// routing of replies to the pool and of results to the asking window, the service's pushes), then
// the department tree, members, organisations, the own account data and the mobile lookup.
#include "Logic/GroupMgr.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>

#include <gloox/client.h>
#include <gloox/error.h>
#include <gloox/jid.h>

#include "Common/NotifyUI.h"
#include "Data/DataMgr.h"
#include "GroupMemberRows.h"
#include "GroupMgrTask.h"
#include "LogFile/LogLine.h"
#include "Logic/AccountValues.h"
#include "Logic/CoreContext.h"
#include "Logic/GroupPayload.h"
#include "Logic/GroupRequestKind.h"
#include "Logic/HostFacades.h"
#include "Logic/xmpp/ExtensionRouter.h"
#include "Records/ProfileMobileRecords.h"
#include "utilix/MD5.h"

using namespace grouprows;

namespace K = GroupRequestKind;

namespace {

// Gives the "code" attribute of an error reply, or an empty string when the stanza has no error.
std::string ErrorCodeOf(const gloox::IQ& iq) {
    const gloox::Error* error = iq.error();
    if (!error)
        return {};
    const gloox::Tag* tag = error->tag();
    std::string code = tag ? tag->findAttribute("code") : std::string();
    // gloox builds a new tag for each call to tag() on an error and leaves it to the caller, so it
    // is freed here; deleting null does nothing.
    delete tag;
    return code;
}

}  // namespace

// Holds all a parser needs once the original stanza is gone. The payload passed in belongs to this
// object from here on, while the manager is only pointed to.
CGroupMgr::GroupIQ::GroupIQ(int subtype, int kind, CGroup* payload, std::string id, CGroupMgr* mgr)
    : subtype(subtype), kind(kind), payload(payload), iqId(std::move(id)), mgr(mgr) {}

CGroupMgr::GroupIQ::~GroupIQ() { delete payload; }

// Pushes reach handleIq through this registration, while replies reach handleIqID through the
// handler given when each request is sent. A null client is allowed: nothing is registered and
// Send then returns an empty id.
CGroupMgr::CGroupMgr(gloox::Client* client, ICoreContext* core) : m_pClient(client), m_core(core) {
    if (m_pClient) {
        m_pClient->registerIqHandler(this, kExtGroup);
        RegisterStanzaExtension(*m_pClient, new CGroup());
    }
    InitResultHandlers();
}

// The exclusive lock waits for parsers that hold the shared one. Jobs still queued find the flag
// false afterwards and leave without touching the manager, because the life object is shared with
// them and outlives it.
CGroupMgr::~CGroupMgr() {
    std::unique_lock lock(m_life->mutex);
    m_life->alive = false;
}

// One table for all managers, built at the first call. A kind that is missing here, such as
// BindBig or Feedback, has no parser, so a successful reply to it is dropped.
const std::map<int, CGroupMgr::ResultParser>& CGroupMgr::InitResultHandlers() {
    using G = CGroupMgr;
    static const std::map<int, G::ResultParser> table = {
        {K::MemberSummaryByJid, &G::ParseMemberSummaryByJid},
        {K::Profile, &G::ParseGetProfile},
        {K::MemberProfile, &G::ParseMemberProfile},
        {K::ModifyMember, &G::ParseModifyProfile},
        {K::Org, &G::ParseOrg},
        {K::ImproveProfile, &G::ParseImproveProfile},
        {K::UserName, &G::HandleGetUsername},
        {K::SearchOrgSummary, &G::ParseSearchOrgSummary},
        {K::AddOrgJoin, &G::ParseAddOrgJoin},
        {K::AddMemberJoin, &G::ParseAddMember},
        {K::AddMemberApply, &G::ParseAddMemberApply},
        {K::RemoveMemberJoin, &G::ParseLeaveOrganization},
        {K::OrgSummary, &G::ParseOrgSummary},
        {K::BindMobile, &G::ParseBindMobile},
        {K::LoginStatus, &G::ParseLoginStatus},
        {K::MemberApplyInfo, &G::ParseMemberApplyInfo},
        {K::ProfileSummary, &G::ParseProfileSummary},
        {K::DeptRoot, &G::ParseDeptRoot},
        {K::SearchProfile, &G::ParseSearchProfile},
        {K::ModifyMemberJoin, &G::ParseNothing},
        {K::IsInSameOrg, &G::ParseIsInSameOrg},
        {K::ProfileMobile, &G::ParseProfileMobile},
        {K::OrgAdminByProfile, &G::ParseOrgAdminByProfile},
        {K::DeptMembers, &G::SyncDeptMembers},
    };
    return table;
}

// Runs on the upload pool as the body of the job that handleIqID queued. The manager pointer in
// the job may be stale, so it is used only after the life object confirms that the manager still
// exists.
void CGroupMgr::RunParser(CommonData* data) {
    GroupIQ& job = static_cast<GroupIQ&>(*data);
    ResultParser parser = ParserOf(job.kind);
    if (!parser)
        return;
    // A job without a life object is run directly, which leaves it to whoever made it to keep the
    // manager alive.
    if (!job.life) {
        (job.mgr->*parser)(job);
        return;
    }
    // The lock is shared so that several parsers can run at once, and it is held for the whole
    // parser so that destruction cannot begin halfway through one.
    std::shared_lock lock(job.life->mutex);
    if (job.life->alive)
        (job.mgr->*parser)(job);
}

CGroupMgr::ResultParser CGroupMgr::ParserOf(int kind) {
    const auto& table = InitResultHandlers();
    auto it = table.find(kind);
    return it == table.end() ? nullptr : it->second;
}

CDataMgr& CGroupMgr::Store() { return m_core->Store(); }

std::shared_ptr<CNotifyUI> CGroupMgr::Notify() { return m_core->Notify(); }

// Null when there is no notifier; callers pass it on as a window handle, and a null window then
// counts as nobody asking.
HWND CGroupMgr::MainWnd() {
    auto notify = Notify();
    return notify ? notify->GetMainWnd() : nullptr;
}

// Hands a request body to the core's task queue and reports whether it was accepted. The lambda
// holds the bare manager pointer without the life check, so the manager has to outlive the tasks
// it posts.
bool CGroupMgr::Queue(void (CGroupMgr::*body)(Task&), std::unique_ptr<Task> task) {
    if (!m_core)
        return false;
    // A lambda that owns a unique_ptr cannot be copied, so the task moves into a shared one that
    // is freed with the last copy.
    std::shared_ptr<Task> shared(std::move(task));
    return m_core->PostTask([this, body, shared](void*) { (this->*body)(*shared); }, nullptr) == 0;
}

// Used on the receive thread to decide whether a parser is worth starting: an error, or a reply
// with no items, fails the test.
bool CGroupMgr::IsIQLegal(const gloox::IQ& iq) {
    if (iq.subtype() != gloox::IQ::Result)
        return false;
    const CGroup* payload = iq.findExtension<CGroup>(kExtGroup);
    return payload && payload->GetItems() && !payload->GetItems()->empty();
}

// The same test on a queued job. Once it passes, the first item exists, so parsers may use Item(0)
// without a null check.
bool CGroupMgr::IsIQLegal(const GroupIQ& iq) {
    return iq.subtype == gloox::IQ::Result && iq.payload && iq.payload->GetItems() &&
           !iq.payload->GetItems()->empty();
}

// "200" is a complete answer and "206" one that holds only changes; both carry rows to apply.
bool CGroupMgr::IsResultOk(const std::string& status) { return status == "200" || status == "206"; }

// For parsers that need one table: null covers an illegal reply, an empty table and a failed
// status alike. The pointer leads into the job's payload and must not be kept beyond it.
const stItem* CGroupMgr::FirstRows(const GroupIQ& iq) {
    if (!IsIQLegal(iq))
        return nullptr;
    const stItem* item = iq.payload->Item(0);
    return item->HasRows() && IsResultOk(item->status) ? item : nullptr;
}

// Both sides must hash the same text, so the ids are joined in the set's ascending order with no
// separator: 3, 12 and 7 give the text "3712". A digest that differs from the service's means the
// stored rows have drifted.
std::string CGroupMgr::DigestOfIds(const std::set<int64_t>& ids) {
    std::string text;
    text.reserve(ids.size() * 8);
    // The longest 64-bit number takes 20 characters with its sign, so the conversion always fits.
    char digits[24];
    for (int64_t id : ids)
        text.append(digits, std::to_chars(digits, digits + sizeof digits, id).ptr);
    return MD5(text).toString();
}

// Undoes the joining done in GetDeptMembersTask. The root type takes one character, or two when it
// starts with a minus: "2345" gives "2" and "345", and "-1345" gives "-1" and "345". Text no
// longer than the root type leaves the department id empty.
void CGroupMgr::SplitDeptData(const std::string& data, std::string& rootType, std::string& deptId) {
    const size_t cut = data.empty() ? 0 : (data[0] == '-' ? 2 : 1);
    rootType = data.substr(0, std::min(cut, data.size()));
    deptId = data.size() > cut ? data.substr(cut) : std::string();
}

// Chooses the entity tag for a request item, which lets the service answer with changes or with
// nothing. Kinds whose answer comes in parts join the tags with commas, so three parts "a", "" and
// "c" give "a,,c". An empty result makes addressing old data impossible, so the service has
// nothing to compare with.
std::string CGroupMgr::ItemEtag(const CGroup& payload, size_t item) {
    const int kind = payload.kind();
    const std::string& user = payload.user();
    auto join = [&](int parts) {
        std::string out;
        for (int k = 0; k < parts; ++k)
            out += (k ? "," : "") + Store().KeyValues().GetETagByParts(kExtGroup, kind, k, user);
        return out;
    };
    switch (kind) {
    // Organisations are tagged one by one, under the organisation id that the request carries as
    // its user.
    case K::Org: return Store().KeyValues().GetETagByParts(kExtGroup, K::Org, static_cast<int>(item), user);
    case K::MemberProfile: return join(3);
    case K::DeptMembers: {
        {
            std::lock_guard lock(m_fullFetchMutex);
            // The mark is removed as it is read, so it forces exactly one request with five empty
            // tags; later ones use the stored tags again. ParseDeptRoot sets these marks after a
            // reset.
            if (m_setFullFetchDepts.erase(user))
                return ",,,,";
        }
        return join(5);
    }
    case K::MemberSummaryByJid:
        // This request is made at login and wants the full record, whatever was stored before.
        if (payload.ser() == "Login-Called")
            return {};
        break;
    case K::Profile:
    case K::ImproveProfile:
    case K::UserName:
    case K::SearchOrgSummary:
    case K::AddOrgJoin:
    case K::AddMemberJoin:
    case K::AddMemberApply:
    case K::MemberApplyInfo:
    case K::GetVerifyCode:
    case K::ConfirmVerifyCode:
    case K::AddProfile:
    case K::ModifyPassword:
    case K::IsInSameOrg:
    case K::LoginUrl:
    // These kinds are lookups and actions whose answers are not kept under a tag, so none is sent.
    case K::BindBig: return {};
    default: break;
    }
    return Store().KeyValues().GetETagByParts(kExtGroup, kind, static_cast<int>(item), std::string());
}

// The single way out for requests: it adds the tags, registers the asking window and sends. It
// takes ownership of the payload in every case and returns the stanza id, or an empty string
// without a client.
std::string CGroupMgr::Send(CGroup* payload, gloox::IQ::IqType type, HWND hwnd,
                            const std::function<void(const std::string&)>& beforeSend) {
    std::unique_ptr<CGroup> owned(payload);
    if (!m_pClient)
        return {};
    // Tags depend on the kind, user and ser already in the payload, so those must be set before
    // the call.
    for (size_t i = 0; i < owned->ItemCount(); ++i)
        owned->SetItemEtag(i, ItemEtag(*owned, i));
    // Read now because the payload is handed over to the stanza below.
    const int kind = owned->kind();
    gloox::IQ iq(type, gloox::JID("group.z"), m_pClient->getID());
    const std::string id = iq.id();
    // The stanza owns its extensions and frees them, hence the release.
    iq.addExtension(owned.release());
    // The window must be on record before the stanza leaves, since the reply can arrive on the
    // receive thread straight away and would otherwise go to every enabled window.
    if (hwnd && IsWindow(hwnd) && m_core)
        m_core->AddIqRequestor(id, hwnd);
    // Runs ahead of the send for the same reason: RemoveMemberTask uses it to note which member
    // the id stands for.
    if (beforeSend)
        beforeSend(id);
    // The kind travels as the context and comes back in handleIqID, where it selects the parser.
    m_pClient->send(iq, this, kind);
    return id;
}

// Delivers a result to the window that asked, or to all enabled windows when none is registered
// for the id. The registration is taken here, so a parser that wants to ask again gets the window
// through the last parameter. The return value is false only when posting to the asking window
// fails.
bool CGroupMgr::ReplyRaw(const std::string& iqId, UINT msg, WPARAM w, LPARAM l, HWND* asked) {
    HWND hwnd = m_core ? m_core->TakeIqRequestor(iqId) : nullptr;
    if (asked)
        *asked = hwnd;
    if (!hwnd) {
        if (auto notify = Notify())
            notify->PostToEnabledWnds(msg, w, l);
        return true;
    }
    // A window closed in the meantime is logged; the post below then fails and the caller sees
    // false.
    if (!IsWindow(hwnd))
        VT_LOG_DEBUG("GlobalNotify: msg:" << msg << ", IqId:" << iqId << ", CalledWnd:" << hwnd);
    return PostMessage(hwnd, msg, w, l) != FALSE;
}

// Receives the service's pushes. The action code of the first item decides what is fetched again;
// later items are not looked at. A push without items is accepted and ignored.
bool CGroupMgr::handleIq(const gloox::IQ& iq) {
    auto notify = Notify();
    // Posted before any check, so that even a push which is ignored later counts as a sign of life
    // from the service.
    if (notify)
        notify->PostToMainWnd(MSG_SERVICE_DATA_SEEN, 0, 0);
    if (m_pClient && m_pClient->state() == gloox::StateDisconnected) {
        VT_LOG_ERROR("m_pClient disconnected");
        return false;
    }
    const CGroup* payload = iq.findExtension<CGroup>(kExtGroup);
    if (!payload || !payload->GetItems() || payload->GetItems()->empty())
        return true;
    const stItem& first = payload->GetItems()->front();
    const std::string& code = first.actionCode;
    // These two codes concern the account as a whole, so only the main window is told and nothing
    // is fetched.
    if (code == "1000022" || code == "1000023") {
        if (notify)
            notify->PostToMainWnd(MSG_ACCOUNT_STATE, 0, 0);
        return true;
    }
    if (code == "1000017" || code == "1000014") {
        const HWND main = MainWnd();
        GetDeptRootAsync(main);
        // An empty value asks for the user's own profile.
        GetMemberProfileAsync(main, "profileid", std::string());
        if (code == "1000014" && !first.orgId.empty()) {
            const stPhoneAccount account = m_core->AccountValues().GetPhoneAccount();
            // The extra message is posted only if the phone account in use is of kind "org" and
            // belongs to the very organisation named in the push.
            if (account.kind == "org" && account.id == first.orgId && notify)
                notify->PostToMainWnd(MSG_ORG_PUSH, 0, 0);
        }
        GetOrgAdminByProfile();
        if (m_syncSchools)
            m_syncSchools();
    }
    // Reached for every code except the two account ones, including codes not named above.
    if (m_refreshRooms)
        m_refreshRooms(MainWnd());
    return true;
}

// Receives the replies to requests sent by Send, with the kind as context. A usable reply is
// passed to a parser on the pool so that store work does not hold up the receive thread; the rest
// are settled here.
void CGroupMgr::handleIqID(const gloox::IQ& iq, int context) {
    auto notify = Notify();
    if (notify)
        notify->PostToMainWnd(MSG_SERVICE_DATA_SEEN, 0, 0);
    if (m_pClient && m_pClient->state() == gloox::StateDisconnected) {
        VT_LOG_ERROR("m_pClient disconnected");
        return;
    }
    ResultParser parser = ParserOf(context);
    // One failed condition is enough to reach the switch below, so it handles errors, empty
    // replies and kinds without a parser together.
    if (IsIQLegal(iq) && parser && m_core) {
        const CGroup* payload = iq.findExtension<CGroup>(kExtGroup);
        // The stanza and its payload are gone once this callback returns, so the job gets a clone
        // and frees it later.
        auto* job = new GroupIQ(iq.subtype(), context, static_cast<CGroup*>(payload->clone()), iq.id(), this);
        // Must be set before the job is queued, as RunParser skips the check for a job without it.
        job->life = m_life;
        m_core->AddUploadTask(std::make_unique<stUploadTask>(&CGroupMgr::RunParser, job, std::string(), 1));
        return;
    }
    // Windows waiting for one of these kinds would otherwise hear nothing after a failure. Joining
    // and binding report the error code, and a failed search answers with an empty list.
    switch (context) {
    case K::AddMemberJoin: PostAll<MSG_MEMBER_ADDED>(ErrorCodeOf(iq)); break;
    case K::AddMemberApply: PostAll<MSG_MEMBER_REMOVED>(ErrorCodeOf(iq)); break;
    case K::BindMobile: PostAll<MSG_MOBILE_BIND_RESULT>(ErrorCodeOf(iq)); break;
    case K::SearchProfile:
        Reply<MSG_PROFILE_SEARCH_RESULT>(
            iq.id(), std::make_unique<std::vector<std::shared_ptr<stMemberSummary>>>(), 0);
        break;
    case K::Profile:
        if (m_core)
            m_core->TakeIqRequestor(iq.id());  // no answer goes to the window that asked
        break;
    case K::UserName:
        // a lookup before login waits for this answer to end its connection
        m_lookupAnswered = true;
        break;
    default: break;
    }
}

// --- requests of other managers' windows that this client carries

void CGroupMgr::GetOrgAdminByProfile() {
    // Sent without a window, so the count that comes back is posted to all enabled windows.
    auto* payload =
        new CGroup("org", "get-org-admin-by-profile", nullptr, K::OrgAdminByProfile, std::string());
    const std::string self = m_core->AccountValues().OwnProfileId();
    payload->SetCell("profile-id", self);
    Send(payload, gloox::IQ::Get, nullptr);
}

// Links the own profile to another one; no parser is registered for the answer, so the caller gets
// no result message.
void CGroupMgr::BindBig(const std::string& bigProfileId) {
    auto* payload = new CGroup("profile", "bind-big", nullptr, K::BindBig, std::string());
    payload->SetCell("profile-id", m_core->AccountValues().OwnProfileId());
    payload->SetCell("big-profile-id", bigProfileId);
    Send(payload, gloox::IQ::Get, nullptr);
}

// Only the number of rows is passed on, as the message's first parameter; the rows themselves are
// not stored.
void CGroupMgr::ParseOrgAdminByProfile(GroupIQ& iq) {
    const stItem* item = FirstRows(iq);
    if (!item)
        return;
    ReplyRaw(iq.iqId, MSG_ORG_ADMIN_RESULT, static_cast<WPARAM>(item->table->RowCount()), 0);
}

// With either id empty nothing is sent and no answer is posted. The result is 1 or 0 in the
// message sent to the window.
void CGroupMgr::IsInSameOrgAsync(HWND hwnd, const std::string& first, const std::string& second) {
    if (first.empty() || second.empty())
        return;
    auto task = std::make_unique<Task>();
    task->hwnd = hwnd;
    task->a = first;
    task->b = second;
    Queue(&CGroupMgr::IsInSameOrgTask, std::move(task));
}

void CGroupMgr::IsInSameOrgTask(Task& t) {
    auto* payload = new CGroup("org", "get-is-in-same-org", nullptr, K::IsInSameOrg, std::string());
    payload->SetCell("profile-id-1", t.a);
    payload->SetCell("profile-id-2", t.b);
    Send(payload, gloox::IQ::Get, t.hwnd);
}

void CGroupMgr::ParseIsInSameOrg(GroupIQ& iq) {
    if (!IsIQLegal(iq))
        return;
    // A legal reply with a failed status, no rows or any other value than "1" is answered with 0,
    // so the window is told in each of these cases.
    const stItem* item = iq.payload->Item(0);
    const bool same =
        item && item->HasRows() && IsResultOk(item->status) && item->table->Row(0).Get("result") == "1";
    ReplyRaw(iq.iqId, MSG_SAME_ORG_RESULT, same ? 1 : 0, 0);
}

// The department tree: the top-level departments (kind 29) and one department with its children,
// members, memberships and links (kind 43), each answered from the store first and then synced
// with entity tags per part and the service's digests of the stored id sets.
namespace {

// The parts in order: the department itself, its child departments, member records, organisation
// memberships, and links of members to the department. Tags, digests and reply items all use this
// index.
constexpr int kDeptParts = 5;

}  // namespace

void CGroupMgr::GetDeptRootAsync(HWND hwnd) {
    auto task = std::make_unique<Task>();
    task->hwnd = hwnd;
    Queue(&CGroupMgr::GetDeptRootTask, std::move(task));
}

// Posts the stored tree for a quick first view and then asks the service for changes. If the
// asking window is gone, the main window takes its place.
void CGroupMgr::GetDeptRootTask(Task& t) {
    const bool asking = t.hwnd && IsWindow(t.hwnd);
    const HWND target = asking ? t.hwnd : MainWnd();
    // Each window gets the stored tree once. A window is noted only after something was posted, so
    // an empty store is tried again at the next call.
    if (!m_servedRootWnds.count(target)) {
        std::unique_ptr<std::vector<std::shared_ptr<stDepartment>>> roots(
            Store().Organization().GetRootDepartments());
        if (roots) {
            PostPayloadMessage<MSG_DEPT_TREE>(target, std::move(roots), 0);
            m_servedRootWnds.insert(target);
        }
    }
    const std::string self = m_core->AccountValues().OwnProfileId();
    // Reads and clears the flag in one step, so a single request carries the "301" mark. The mark
    // returns in the reply's ser, where ParseDeptRoot looks for it.
    const bool reset = m_bDeptRootReset.exchange(false);
    auto* payload = new CGroup("org", "get-dept-root", self.c_str(), K::DeptRoot, reset ? "301" : "");
    payload->SetCell("profile-id", self);
    Send(payload, gloox::IQ::Get, asking ? t.hwnd : nullptr);
}

// Applies the top-level departments to the store and sends the list on. A "301" status restarts
// the fetch from nothing; any other failed status ends here without a message.
void CGroupMgr::ParseDeptRoot(GroupIQ& iq) {
    if (!IsIQLegal(iq))
        return;
    const stItem* item = iq.payload->Item(0);
    // The stored tree is no longer valid as a base for changes, so rows and tag are both dropped.
    // Keeping the tag would let the service answer with changes to rows that are gone.
    if (item->status == "301") {
        Store().Organization().ClearDepartments();
        Store().KeyValues().SetETagByParts(kExtGroup, K::DeptRoot, 0, std::string(), std::string());
        // The window is registered under the old stanza id and has to be moved to the new request
        // to receive its answer.
        const HWND hwnd = m_core ? m_core->TakeIqRequestor(iq.iqId) : nullptr;
        // Set before the task is queued, so that the task finds it.
        m_bDeptRootReset = true;
        GetDeptRootAsync(hwnd);
        return;
    }
    if (!item->HasRows() || !IsResultOk(item->status))
        return;
    // After a reset each listed department must also fetch its members in full, so their ids are
    // collected for ItemEtag.
    const bool answersReset = iq.payload->ser() == "301";
    auto list = std::make_unique<std::vector<std::shared_ptr<stDepartment>>>();
    std::vector<std::string> fullFetch;
    {
        // the tag goes with its rows: in the same batch, and only when every row was written
        std::unique_ptr<CDataMgr::CTransaction> batch;
        // Short answers are written one by one; a batch is opened from 11 rows on.
        if (item->table->RowCount() > 10)
            batch = std::make_unique<CDataMgr::CTransaction>(Store());
        bool ok = true;
        for (size_t i = 0; i < item->table->RowCount(); ++i) {
            const stTableRow row = item->table->Row(i);
            auto dept = std::make_shared<stDepartment>();
            ReadDepartment(row, *dept);
            dept->modifyFlag = ModifyFlag(row, item->status);
            if (dept->modifyFlag == -1) {
                // The write stands before "ok" so that it still runs after an earlier row has
                // failed; the other way round the rest would be skipped.
                ok = Store().Organization().DeleteDepartment(*dept) && ok;
                const std::string id = row.Get("dept-id");
                // A deleted department must not leave tags behind, or a later one with the same id
                // would be asked for changes only.
                Store().KeyValues().SetETagByParts(kExtGroup, K::DeptMembers, 0, id, std::string());
                Store().KeyValues().SetETagByParts(kExtGroup, K::DeptMembers, 1, id, std::string());
            } else {
                ok = Store().Organization().AddOrUpdateDepartment(*dept) && ok;
            }
            list->push_back(dept);
            if (answersReset)
                fullFetch.push_back(row.Get("dept-id"));
        }
        if (ok && (!batch || batch->AllWritten()))
            Store().KeyValues().SetETagByParts(kExtGroup, K::DeptRoot, 0, std::string(), item->etag);
        if (batch)
            batch->Commit();
    }
    // Marked after the rows are written and before the reply is posted, so a window that reacts by
    // asking for members already finds the marks.
    if (!fullFetch.empty()) {
        std::lock_guard lock(m_fullFetchMutex);
        m_setFullFetchDepts.insert(fullFetch.begin(), fullFetch.end());
    }
    // The last value tells the window whether this is the whole tree or a list of changes to
    // merge.
    Reply<MSG_DEPT_TREE>(iq.iqId, std::move(list), item->status == "200" ? 1 : 0);
}

// The department id is required, while an empty root type is simply left out of the request's
// cells.
void CGroupMgr::GetDeptMembersAsync(HWND hwnd, const std::string& deptId, const std::string& rootType) {
    if (deptId.empty())
        return;
    auto task = std::make_unique<Task>();
    task->hwnd = hwnd;
    task->a = deptId;
    task->b = rootType;
    Queue(&CGroupMgr::GetDeptMembersTask, std::move(task));
}

// Serves one department in the same two steps as the tree: stored rows first, then a request for
// changes.
void CGroupMgr::GetDeptMembersTask(Task& t) {
    const bool asking = t.hwnd && IsWindow(t.hwnd);
    const HWND target = asking ? t.hwnd : MainWnd();
    // Remembered per window and department, so two windows showing the same department both get
    // the stored copy once.
    if (!m_servedDepts.count({target, t.a})) {
        std::unique_ptr<stAllMemSummaryDept> stored(Store().GetDepartmentTree(t.a));
        if (stored) {
            PostPayloadMessage<MSG_DEPT_MEMBERS>(target, std::move(stored), 0);
            m_servedDepts.insert({target, t.a});
        }
    }
    // The service returns this text in its reply, where RunDeptMemberSync splits it again: root
    // type "2" and department "345" travel as "2345".
    const std::string data = t.b + t.a;
    auto* payload = new CGroup("org", "get-all-member-summary-dept", t.a.c_str(), K::DeptMembers,
                               std::string(), data.c_str());
    payload->SetCell("dept-id", t.a);
    if (!t.b.empty())
        payload->SetCell("root-type", t.b);
    Send(payload, gloox::IQ::Get, asking ? t.hwnd : nullptr);
}

// Refuses new syncs and then blocks until those already inside have left, so they never use a gate
// that is gone.
CGroupMgr::SyncGate::~SyncGate() {
    std::unique_lock lock(m_mutex);
    m_stopping = true;
    m_idle.wait(lock, [this] { return m_running == 0; });
}

// Each call that returns true must be matched by one Leave; after false Leave must not be called.
bool CGroupMgr::SyncGate::Enter() {
    std::lock_guard lock(m_mutex);
    if (m_stopping)
        return false;
    ++m_running;
    return true;
}

void CGroupMgr::SyncGate::Leave() {
    std::lock_guard lock(m_mutex);
    if (--m_running == 0)
        m_idle.notify_all();  // under the lock: the gate may go as soon as it is released
}

// Keeps the gate handling apart from the work, so that every early return in RunDeptMemberSync
// still reaches Leave.
void CGroupMgr::SyncDeptMembers(GroupIQ& iq) {
    if (!m_deptSyncs.Enter())
        return;
    RunDeptMemberSync(iq);
    m_deptSyncs.Leave();
}

// A sync stopped by the manager's destruction leaves its tags unwritten: the next login asks again.
void CGroupMgr::RunDeptMemberSync(GroupIQ& iq) {
    if (!IsIQLegal(iq))
        return;
    // Asked between the longer steps below and passed to the bulk writers, so that a long member
    // list can be abandoned.
    auto stopping = [this] { return m_deptSyncs.Stopping(); };
    const CGroup& reply = *iq.payload;
    std::string rootType, deptId;
    // The reply does not otherwise say which department it is about, and the ids are needed for
    // tags, deletions and a repeated request.
    SplitDeptData(reply.data(), rootType, deptId);
    // "-1" marks a part that brought no rows; its stored tag is then left alone at the end.
    std::string tags[kDeptParts] = {"-1", "-1", "-1", "-1", "-1"};
    // a part the reply leaves out counts as unchanged
    std::string digests[kDeptParts] = {"-1", "-1", "-1", "-1", "-1"};
    std::unique_ptr<stAllMemSummaryDept> answer;

    const stItem* self = reply.Item(0);
    if (self && self->HasRows() && IsResultOk(self->status)) {
        answer = std::make_unique<stAllMemSummaryDept>();
        const stTableRow row = self->table->Row(0);
        auto dept = std::make_shared<stDepartment>();
        ReadDepartment(row, *dept);
        dept->roottype = DeptRootType::Unknown;
        dept->modifyFlag = ModifyFlag(row, self->status);
        const bool written = dept->modifyFlag == -1 ? Store().Organization().DeleteDepartment(*dept)
                                                    : Store().Organization().AddOrUpdateDepartment(*dept);
        // Without the department row the rest is given up before any tag is stored, so the next
        // request brings the same data again.
        if (!written)
            return;
        answer->department = dept;
        tags[0] = self->etag;
    }
    std::vector<std::shared_ptr<stDepartment>> children;
    std::vector<std::shared_ptr<stMemberInfo>> profiles;
    stColumnMemo columns;
    for (size_t part = 1; part < kDeptParts; ++part) {
        const stItem* item = reply.Item(part);
        if (!item)
            continue;
        // Taken before the status check on purpose: a part reported as unchanged has no rows, but
        // its digest still shows whether the stored rows are right.
        digests[part] = item->hash;
        if (!item->HasRows() || !IsResultOk(item->status))
            continue;
        if (!answer)
            answer = std::make_unique<stAllMemSummaryDept>();
        tags[part] = item->etag;
        for (size_t i = 0; i < item->table->RowCount(); ++i) {
            const stTableRow row = item->table->Row(i, &columns);
            switch (part) {
            case 1: {
                auto dept = std::make_shared<stDepartment>();
                ReadDepartment(row, *dept);
                dept->roottype = DeptRootType::Unknown;
                dept->modifyFlag = ModifyFlag(row, item->status);
                answer->children.push_back(dept);
                break;
            }
            case 2: {
                auto member = std::make_shared<stMemberInfo>();
                ReadMemberInfo(row, *member);
                // The window's map and the list for the store share the same record, with the map
                // keyed by profile id.
                answer->members[member->profileid] = member;
                profiles.push_back(member);
                break;
            }
            case 3: {
                auto membership = std::make_shared<stMemberOrg>();
                ReadMemberOrg(row, *membership);
                membership->modifyFlag = ModifyFlag(row, item->status);
                answer->memberOrgs.push_back(membership);
                break;
            }
            default: {
                auto link = std::make_shared<stMemberDept>();
                // The link type is left at Unknown, since it is not read from these rows.
                ReadMemberDept(row, *link, false);
                link->modifyFlag = ModifyFlag(row, item->status);
                answer->memberDepts.push_back(link);
                break;
            }
            }
        }
        // A complete list replaces the stored children, so the old ones are cleared first; a "206"
        // list is applied on top of them.
        if (part == 1)
            answer->clearChildren = item->status == "200";
        // Members moved out of the department are missing from a complete list, so their links
        // must be cleared before the new ones are written.
        if (part == 4)
            answer->clearMemberDepts = item->status == "200";
    }

    HWND asked = nullptr;
    if (answer) {
        if (!answer->department) {
            answer->department = std::make_shared<stDepartment>();
            answer->department->deptid = std::strtoll(deptId.c_str(), nullptr, 10);
            answer->department->modifyFlag = 2;
        }
        {
            // the five tags go with the rows: in this batch, and only when every write succeeded
            CDataMgr::CTransaction batch(Store());
            bool ok = true;
            // Deleting has to come before the loop that adds the children, or it would remove the
            // rows just written.
            if (answer->clearChildren)
                ok = Store().Organization().DeleteChildDepartments(deptId) && ok;
            // Stopping leaves the loop but not the block; the checks that follow then skip each
            // remaining write and the tags.
            for (const auto& child : answer->children) {
                if (stopping())
                    break;
                ok = (child->modifyFlag == -1 ? Store().Organization().DeleteDepartment(*child)
                                              : Store().Organization().AddOrUpdateDepartment(*child)) &&
                     ok;
            }
            if (!stopping())
                ok = Store().Members().AddMemberInfos(profiles, stopping) && ok;
            if (!stopping())
                ok = Store().Organization().WriteMemberOrgs(answer->memberOrgs, stopping) && ok;
            if (answer->clearMemberDepts && !stopping())
                ok = Store().Organization().DeleteMemberFromDept(deptId, true) && ok;
            if (!stopping())
                ok = Store().Organization().WriteMemberDepts(answer->memberDepts, stopping) && ok;
            // Storing a tag claims that its rows are in the store. After a failed write the old
            // tags stay, and the service sends the same changes again.
            if (ok && !stopping() && batch.AllWritten())
                for (int k = 0; k < kDeptParts; ++k)
                    if (tags[k] != "-1")
                        Store().KeyValues().SetETagByParts(kExtGroup, K::DeptMembers, k, deptId, tags[k]);
            // Runs in every case, so rows written before a failure or a stop are committed without
            // their new tags.
            batch.Commit();
        }
        if (stopping())
            return;
        // Posted after the batch has ended, so a window that reads the store on this message finds
        // the new rows. The window is kept for a possible second request.
        Reply<MSG_DEPT_MEMBERS>(iq.iqId, std::move(answer), 0, &asked);
    }
    // If no answer was posted, the window is still registered under this id and is taken here;
    // otherwise the one kept by Reply is used, so the next answer reaches the same place.
    auto askAgain = [&] {
        auto task = std::make_unique<Task>();
        task->hwnd = asked ? asked : (m_core ? m_core->TakeIqRequestor(iq.iqId) : nullptr);
        task->a = deptId;
        task->b = rootType;
        Queue(&CGroupMgr::GetDeptMembersTask, std::move(task));
    };
    if (stopping())
        return;
    // Compares the stored child departments with the service's digest, after the changes of this
    // reply have been applied.
    if (!digests[1].empty() && digests[1] != "-1") {
        std::set<int64_t> ids;
        Store().Organization().GetChildDepartmentIds(deptId, ids);
        if (DigestOfIds(ids) != digests[1]) {
            // A wrong set of children throws doubt on the whole department, so all five tags are
            // cleared and everything is fetched again. The member checks are skipped, as the next
            // reply repeats them.
            for (int k = 0; k < kDeptParts; ++k)
                Store().KeyValues().SetETagByParts(kExtGroup, K::DeptMembers, k, deptId, std::string());
            askAgain();
            return;
        }
    }
    // Spares the store a query when no member part came with a digest.
    if (digests[2] == "-1" && digests[3] == "-1" && digests[4] == "-1")
        return;
    std::set<int64_t> sets[3];
    // The sets follow the order of parts 2 to 4, which is why the loop uses index k - 2.
    Store().GetDepartmentMemberLinks(deptId, sets[0], sets[1], sets[2]);
    bool differed = false;
    for (int k = 2; k < kDeptParts; ++k) {
        if (digests[k] != "-1" && digests[k] != DigestOfIds(sets[k - 2])) {
            // Only the part that differs is fetched in full; the others keep their tags.
            Store().KeyValues().SetETagByParts(kExtGroup, K::DeptMembers, k, deptId, std::string());
            differed = true;
        }
    }
    if (differed)
        askAgain();
}

// Member summaries and profiles: the own summary (kind 1), full profiles (kind 4) with their digest
// check, profile summaries (kind 26) and the profile search (kind 36).
void CGroupMgr::GetMemberSummaryByJidAsync(const char* tag, const char* userName) {
    // The tag is an opaque word for the caller: it travels as ser and comes back with the result,
    // so the window can tell its requests apart.
    auto task = std::make_unique<Task>();
    task->a = tag ? tag : "";
    task->b = userName ? userName : "";
    Queue(&CGroupMgr::GetMemberSummaryByJidTask, std::move(task));
}

void CGroupMgr::GetMemberSummaryByJidTask(Task& t) {
    // With no user name given, the signed-in account is meant and its name is taken from the
    // connection's JID.
    std::string user = t.b;
    if (user.empty() && m_core)
        user = gloox::JID(m_core->GetClientJid()).username();
    // member_profile keeps bare JIDs: look the user up by its own
    std::unique_ptr<stMemberInfo> stored(Store().Members().GetMemberProfileByJid(BareJidOf(user)));
    if (stored) {
        auto answer = std::make_unique<stTaggedMember>();
        answer->member = std::move(stored);
        answer->tag = t.a;
        PostPayloadMessage<MSG_MEMBER_SUMMARY_BY_ACCOUNT>(MainWnd(), std::move(answer));
    } else {
        // With no stored record, a tag left over would make the service report "unchanged" for
        // data that is not there.
        Store().KeyValues().SetETagByParts(kExtGroup, K::MemberSummaryByJid, 0, std::string(), std::string());
    }
    auto* payload = new CGroup("org", "get-member-summary-jid", user.c_str(), K::MemberSummaryByJid, t.a);
    payload->SetCell("user-name", user);
    Send(payload, gloox::IQ::Get, nullptr);
}

// Besides storing the record, this sets the own profile id that most other requests read, so they
// depend on this answer having come.
void CGroupMgr::ParseMemberSummaryByJid(GroupIQ& iq) {
    const stItem* item = FirstRows(iq);
    if (!item)
        return;
    const stTableRow row = item->table->Row(0);
    auto info = std::make_shared<stMemberInfo>();
    ReadMemberInfo(row, *info);
    // The record is stored before the tag, and the tag only if that worked; the window gets the
    // fresh record in either case.
    const bool stored = Store().Members().AddMemberInfo(*info);
    const std::string self = row.Get("profile-id");
    m_core->AccountValues().SetOwnProfile(self, row.Get("type") == "4");
    if (stored)
        Store().KeyValues().SetETagByParts(kExtGroup, K::MemberSummaryByJid, 0, self, item->etag);
    auto answer = std::make_unique<stTaggedMember>();
    answer->member = info;
    answer->tag = iq.payload->ser();
    PostPayloadMessage<MSG_MEMBER_SUMMARY_BY_ACCOUNT>(MainWnd(), std::move(answer));
}

// Accepts both forms: "123@z" is cut to "123", and a plain "123" has no user part as a JID and is
// used as it stands. When the record is not stored and the window exists, a request is queued and
// null returned; the profile then arrives as a message.
std::unique_ptr<stDetailMembers> CGroupMgr::GetMemberByProfileId(const std::string& idOrJid, HWND hwnd) {
    if (idOrJid.empty())
        return nullptr;
    gloox::JID jid(idOrJid);
    const std::string user = jid.username().empty() ? idOrJid : jid.username();
    std::unique_ptr<stDetailMembers> member(Store().GetMemberInfo(user, "profileid"));
    if (member && member->member)
        return member;
    if (hwnd && IsWindow(hwnd))
        GetMemberProfileAsync(hwnd, "profileid", user);
    return nullptr;
}

// An empty value means the own profile. The key kind is "profileid" or, for any other word, a
// lookup by mobile number.
void CGroupMgr::GetMemberProfileAsync(HWND hwnd, const std::string& keyKind, const std::string& value) {
    auto task = std::make_unique<Task>();
    task->hwnd = hwnd;
    task->a = keyKind;
    task->b = value;
    Queue(&CGroupMgr::GetMemberProfileTask, std::move(task));
}

void CGroupMgr::GetMemberProfileTask(Task& t) {
    // A closed window is treated like none: the stored copy goes to the main window and the reply
    // to the enabled ones.
    const HWND asking = t.hwnd && IsWindow(t.hwnd) ? t.hwnd : nullptr;
    const bool own = t.b.empty();
    const std::string value = own ? m_core->AccountValues().OwnProfileId() : t.b;
    std::unique_ptr<stDetailMembers> stored(Store().GetMemberInfo(value, t.a));
    if (stored) {
        PostPayloadMessage<MSG_MEMBER_PROFILE>(asking ? asking : MainWnd(), std::move(stored), own ? 1 : 0);
    } else {
        // All three parts are cleared so that the service sends the profile, memberships and links
        // in full.
        for (int part = 0; part < 3; ++part)
            Store().KeyValues().SetETagByParts(kExtGroup, K::MemberProfile, part, value, std::string());
    }
    const bool byId = t.a == "profileid";
    // The value is sent as user, under which the tags are looked up, and as data, which gives the
    // parser an id when no profile row comes. The "Login-Called" mark lets it recognise the own
    // profile.
    auto* payload = new CGroup("org", byId ? "get-member-profile" : "get-member-mobile", value.c_str(),
                               K::MemberProfile, own ? "Login-Called" : "", value.c_str());
    payload->SetCell(byId ? "profile-id" : "mobile", value);
    Send(payload, gloox::IQ::Get, asking);
}

// Handles up to three items: profile, organisation memberships and department links. All writes
// share one batch; afterwards the window is answered and the stored ids are checked against the
// service's digests.
void CGroupMgr::ParseMemberProfile(GroupIQ& iq) {
    if (!IsIQLegal(iq))
        return;
    const CGroup& reply = *iq.payload;
    // Used until a row supplies the id; the row's value matters after a lookup by mobile number,
    // where data holds the number.
    std::string profileId = reply.data();
    bool partial = false;
    std::unique_ptr<stDetailMembers> answer;
    const std::string ownUser = m_core ? gloox::JID(m_core->GetClientJid()).username() : std::string();
    std::string hashes[3] = {"-1", "-1", "-1"};
    // each part's tag is written only after its rows, in the same batch, and only when they all were
    std::string tags[3];
    bool written[3] = {false, false, false};
    std::vector<std::string> leftOrgs;
    {
        CDataMgr::CTransaction batch(Store());
        const stItem* profile = reply.Item(0);
        if (profile && profile->HasRows() && IsResultOk(profile->status)) {
            // One "206" part is enough to make the collected answer incomplete, and then the whole
            // record is read from the store below.
            partial = partial || profile->status != "200";
            answer = std::make_unique<stDetailMembers>();
            auto detail = std::make_shared<stMemberDetailInfo>();
            ReadDetail(profile->table->Row(0), *detail);
            profileId = profile->table->Row(0).Get("profile-id");
            answer->member = detail;
            written[0] = Store().Members().AddOrUpdateMemberProfile(*detail);
            tags[0] = profile->etag;
        }
        const stItem* orgs = reply.Item(1);
        if (orgs) {
            hashes[1] = orgs->hash;
            // Tests only that a table exists, unlike the other parts, so a complete answer without
            // rows still clears the stored memberships.
            if (orgs->table && IsResultOk(orgs->status)) {
                bool ok = true;
                if (orgs->status == "200")
                    ok = Store().Organization().DeleteMemberOrgsOfProfile(profileId);
                else
                    partial = true;
                if (!answer)
                    answer = std::make_unique<stDetailMembers>();
                for (size_t i = 0; i < orgs->table->RowCount(); ++i) {
                    const stTableRow row = orgs->table->Row(i);
                    auto membership = std::make_shared<stMemberOrg>();
                    ReadMemberOrg(row, *membership);
                    membership->modifyFlag = ModifyFlag(row, orgs->status);
                    profileId = row.Get("profile-id");
                    if (membership->modifyFlag == -1) {
                        ok = Store().Organization().DeleteMemberOrg(*membership) && ok;
                        // When the user is the one who left, the organisation itself is removed
                        // too. The main window is told later, once the batch has been committed.
                        if (profileId == ownUser) {
                            Store().Organization().DeleteOrganization(membership->orgid);
                            leftOrgs.push_back(row.Get("org-id"));
                        }
                    } else {
                        ok = Store().Organization().AddOrUpdateMemberOrg(*membership) && ok;
                    }
                    answer->memberOrgs.push_back(membership);
                }
                written[1] = ok;
                tags[1] = orgs->etag;
            }
        }
        const stItem* links = reply.Item(2);
        if (links) {
            hashes[2] = links->hash;
            if (links->HasRows() && IsResultOk(links->status)) {
                if (!answer)
                    answer = std::make_unique<stDetailMembers>();
                bool ok = true;
                // A complete list replaces the stored links, as for the memberships above; the
                // profile id must already be final here.
                if (links->status == "200")
                    ok = Store().Organization().DeleteMemberFromDept(profileId, false);
                else
                    partial = true;
                for (size_t i = 0; i < links->table->RowCount(); ++i) {
                    const stTableRow row = links->table->Row(i);
                    auto link = std::make_shared<stMemberDept>();
                    ReadMemberDept(row, *link, true);
                    link->modifyFlag = ModifyFlag(row, links->status);
                    // Written as write-then-ok so that every link is tried even after a failure.
                    ok = (link->modifyFlag == -1 ? Store().Organization().DeleteMemberDept(*link)
                                                 : Store().Organization().AddOrUpdateMemberDept(*link)) &&
                         ok;
                    answer->memberDepts.push_back(link);
                }
                written[2] = ok;
                tags[2] = links->etag;
            }
        }
        // Each part stands by itself: one whose rows failed keeps its old tag and is sent again,
        // while a failure of the batch holds back every tag.
        for (int part = 0; part < 3; ++part)
            if (written[part] && batch.AllWritten())
                Store().KeyValues().SetETagByParts(kExtGroup, K::MemberProfile, part, profileId, tags[part]);
        batch.Commit();
    }
    for (const std::string& org : leftOrgs)
        if (auto notify = Notify())
            notify->PostToMainWnd<MSG_MAINWND_MEMBER_PROFILE>(std::make_unique<std::string>(org));
    // Read after the commit, so it combines the changes just written with the rows that were
    // already stored.
    if (partial)
        answer = Store().GetMemberInfo(profileId, "profileid");
    HWND asked = nullptr;
    Reply<MSG_MEMBER_PROFILE>(iq.iqId, std::move(answer), reply.ser() == "Login-Called" ? 1 : 0, &asked);

    // Without a digest for either list there is nothing to verify. The profile part is never
    // checked this way.
    if (hashes[1] == "-1" && hashes[2] == "-1")
        return;
    std::set<int64_t> memberIds, linkIds;
    Store().Organization().GetMemberIdsOfProfile(profileId, memberIds, linkIds);
    bool again = false;
    if (hashes[1] != "-1" && hashes[1] != DigestOfIds(memberIds)) {
        Store().KeyValues().SetETagByParts(kExtGroup, K::MemberProfile, 1, profileId, std::string());
        again = true;
    }
    if (hashes[2] != "-1" && hashes[2] != DigestOfIds(linkIds)) {
        Store().KeyValues().SetETagByParts(kExtGroup, K::MemberProfile, 2, profileId, std::string());
        again = true;
    }
    // Asks by profile id even if the first request used a mobile number, because the id is known
    // by now. The cleared tags make the service send the differing lists in full.
    if (again) {
        auto task = std::make_unique<Task>();
        task->hwnd = asked;
        task->a = "profileid";
        task->b = profileId;
        Queue(&CGroupMgr::GetMemberProfileTask, std::move(task));
    }
}

// Asks for each profile once per signed-in account, however often windows need it.
void CGroupMgr::GetMemberSummaryAsync(const std::string& profileId) {
    if (profileId.empty())
        return;
    {
        std::lock_guard lock(m_summaryMutex);
        const std::string self = m_core->AccountValues().OwnProfileId();
        // After a change of account the old list would suppress requests the new user needs, so it
        // is dropped.
        if (self != m_askedFor) {
            m_askedFor = self;
            m_askedSummaries.clear();
        } else if (m_askedSummaries.count(profileId)) {
            return;
        }
        // Noted under the same lock as the check, so two threads asking at once queue one request.
        m_askedSummaries.insert(profileId);
    }
    auto task = std::make_unique<Task>();
    task->a = profileId;
    Queue(&CGroupMgr::GetMemberSummaryTask, std::move(task));
}

// Allows every profile to be asked for again, also those whose earlier request got no answer.
void CGroupMgr::ForgetAskedSummaries() {
    std::lock_guard lock(m_summaryMutex);
    m_askedSummaries.clear();
}

void CGroupMgr::GetMemberSummaryTask(Task& t) {
    auto* payload =
        new CGroup("profile", "get-profile-summary", t.a.c_str(), K::ProfileSummary, std::string());
    payload->SetCell("profile-id", t.a);
    Send(payload, gloox::IQ::Get, nullptr);
}

// No window is registered for these requests, so the result is stored and a copy goes to each
// enabled window.
void CGroupMgr::ParseProfileSummary(GroupIQ& iq) {
    const stItem* item = FirstRows(iq);
    if (!item)
        return;
    stMemberSummary summary;
    ReadSummary(item->table->Row(0), summary);
    stMemberInfo info(summary);
    Store().Members().AddMemberInfo(info);
    // Starts only if the picture is not on disk yet; its arrival is announced by the message given
    // here.
    DownloadLogo(std::to_string(summary.profileid), summary.avatar, MSG_UPDATEAVATAR);
    if (auto notify = Notify())
        notify->PostCopiesToEnabledWnds<MSG_MEMBER_SUMMARY>(summary);
}

void CGroupMgr::GetProfile(const std::string& profileId, HWND hwnd) {
    if (profileId.empty())
        return;
    auto task = std::make_unique<Task>();
    task->hwnd = hwnd;
    task->a = profileId;
    Queue(&CGroupMgr::GetProfileTask, std::move(task));
}

// Asks for a profile unless it is already known as a veltiser. Known ones end the task without a
// request or a message to the window.
void CGroupMgr::GetProfileTask(Task& t) {
    {
        std::lock_guard lock(m_veltiserMutex);
        // the stored flags in one read at the first request (a session list asks for each of its
        // people), the flags already known in memory kept
        if (!m_veltisersRead) {
            std::map<std::string, bool> stored;
            m_veltisersRead = Store().Organization().GetVeltiserFlags(stored);
            // Merging keeps entries that are already in memory, so a fresher flag from
            // ParseGetProfile is not overwritten by the stored one.
            m_veltisers.merge(stored);
        }
        auto it = m_veltisers.find(t.a);
        // Once the bulk read has worked, an unknown id is simply not a veltiser. Only while it
        // keeps failing is the store asked for the single id, and the result is remembered.
        if (it == m_veltisers.end())
            it = m_veltisers.emplace(t.a, !m_veltisersRead && Store().Organization().IsVeltiser(t.a)).first;
        if (it->second)
            return;
    }
    auto* payload = new CGroup("profile", "get-profile", t.a.c_str(), K::Profile, std::string());
    payload->SetCell("profile-id", t.a);
    Send(payload, gloox::IQ::Get, t.hwnd);
}

// Updates the flag, keeps the summary if the member is new and answers the window that asked.
void CGroupMgr::ParseGetProfile(GroupIQ& iq) {
    const stItem* item = FirstRows(iq);
    if (!item || item->table->Row(0).Get("profile-id").empty()) {
        // The registration is taken and dropped, as otherwise it would stay behind for an id that
        // is never answered.
        if (m_core)
            m_core->TakeIqRequestor(iq.iqId);  // nothing to answer with
        return;
    }
    const stTableRow row = item->table->Row(0);
    const std::string id = row.Get("profile-id");
    const bool veltiser = row.Get("invalid") == "0";
    // Store and memory are both updated: memory serves GetProfileTask now, and the store serves
    // the next start.
    Store().Organization().SetIsVeltiser(id, veltiser);
    {
        std::lock_guard lock(m_veltiserMutex);
        m_veltisers[id] = veltiser;
    }
    auto summary = std::make_unique<stMemberSummary>();
    ReadSummary(row, *summary);
    // a stored member keeps its row: this answer lacks the columns the organisation sync writes
    std::unique_ptr<stDetailMembers> stored(Store().GetMemberInfo(id, "profileid"));
    if (!summary->name.empty() && !(stored && stored->member)) {
        stMemberInfo info(*summary);
        Store().Members().AddMemberInfo(info);
    }
    Reply<MSG_PROFILE_GOT>(iq.iqId, std::move(summary), veltiser ? 1 : 0);
}

// Does nothing for an empty address or a picture that already has a local path. The owner key lets
// the receiver of the message match the picture to its record.
void CGroupMgr::DownloadLogo(const std::string& owner, const std::string& url, UINT msg) {
    if (url.empty() || !m_core || !m_core->GetUserAvatarPath(url).empty())
        return;
    stAvatarRequest request;
    request.ownerKey = owner;
    request.avatarUrl = url;
    request.msg = msg;
    m_core->DownloadAvatar(request);
}

void CGroupMgr::SearchProfileAsync(HWND hwnd, const std::string& name, int page) {
    auto task = std::make_unique<Task>();
    task->hwnd = hwnd;
    task->a = name;
    task->b = std::to_string(page);
    Queue(&CGroupMgr::SearchProfileTask, std::move(task));
}

// The page number comes through the task as text, since the task has only string fields to spare
// for it.
void CGroupMgr::SearchProfileTask(Task& t) {
    const int page = std::atoi(t.b.c_str());
    auto* payload = new CGroup("org", "search-profile", nullptr, K::SearchProfile, std::string());
    payload->SetCell("name", t.a);
    // Pages 0 and 1 start at row 0, page 2 at 5 and page 3 at 15, so the first page spans 5 rows
    // and later ones 10.
    payload->SetCell("start-index", page <= 1 ? "0" : std::to_string(page * 10 - 15));
    payload->SetCell("page-size ", page <= 1 ? "5" : "10");
    Send(payload, gloox::IQ::Get, t.hwnd);
}

// Always answers, with an empty list if the search failed, so the window can end its waiting
// state.
void CGroupMgr::ParseSearchProfile(GroupIQ& iq) {
    auto found = std::make_unique<std::vector<std::shared_ptr<stMemberSummary>>>();
    const stItem* item = IsIQLegal(iq) ? iq.payload->Item(0) : nullptr;
    if (item && item->HasRows() && IsResultOk(item->status)) {
        for (size_t i = 0; i < item->table->RowCount(); ++i) {
            auto member = std::make_shared<stMemberSummary>();
            ReadSummary(item->table->Row(i), *member);
            found->push_back(member);
        }
    }
    Reply<MSG_PROFILE_SEARCH_RESULT>(iq.iqId, std::move(found), 0);
}

// Organisations: the full record (kind 7), search (12), creation (13), joining (14, 15), withdrawing
// an application (16), leaving (17) and the summary (18).
void CGroupMgr::GetOrgAsync(HWND hwnd, const std::string& orgId) {
    auto task = std::make_unique<Task>();
    task->hwnd = hwnd;
    task->a = orgId;
    Queue(&CGroupMgr::GetOrgTask, std::move(task));
}

// The stored record is posted at once and the service asked for changes. Without a record the tag
// is cleared, so that the whole organisation is sent.
void CGroupMgr::GetOrgTask(Task& t) {
    const HWND asking = t.hwnd && IsWindow(t.hwnd) ? t.hwnd : nullptr;
    std::unique_ptr<stOrganization> stored(Store().Organization().GetOrganization(t.a));
    if (stored)
        PostPayloadMessage<MSG_ORG_RECORD>(asking ? asking : MainWnd(), std::move(stored));
    else
        Store().KeyValues().SetETagByParts(kExtGroup, K::Org, 0, t.a, std::string());
    auto* payload = new CGroup("org", "get-org", t.a.c_str(), K::Org, std::string());
    payload->SetCell("org-id", t.a);
    Send(payload, gloox::IQ::Get, asking);
}

// Stores or deletes the organisation according to its flag and passes the record on.
void CGroupMgr::ParseOrg(GroupIQ& iq) {
    const stItem* item = FirstRows(iq);
    if (!item)
        return;
    const stTableRow row = item->table->Row(0);
    auto org = std::make_unique<stOrganization>();
    ReadOrganization(row, *org);
    DownloadLogo(std::to_string(org->orgid), org->logo, MSG_ORG_LOGO_UPDATED);
    const int flag = ModifyFlag(row, item->status);
    const std::string id = std::to_string(org->orgid);
    {
        // the tag follows its row in the same batch, and only when the row was written
        CDataMgr::CTransaction batch(Store());
        const bool written = flag == -1 ? Store().Organization().DeleteOrganization(org->orgid)
                                        : Store().Organization().AddOrUpdateOrganization(*org);
        if (written && batch.AllWritten())
            Store().KeyValues().SetETagByParts(kExtGroup, K::Org, 0, id, item->etag);
        batch.Commit();
    }
    // A partial answer may lack columns, so the window gets the merged record from the store
    // instead of the row.
    if (item->status != "200")
        org = Store().Organization().GetOrganization(id);
    Reply<MSG_ORG_RECORD>(iq.iqId, std::move(org), 0);
}

void CGroupMgr::SearchOrgSummaryAsync(const std::string& text, int page) {
    if (text.empty())
        return;
    auto task = std::make_unique<Task>();
    task->a = text;
    task->b = std::to_string(page);
    Queue(&CGroupMgr::SearchOrgSummaryTask, std::move(task));
}

// Pages count from 0 here, unlike in the profile search: page 2 starts at row 20. The percent
// signs ask for names that contain the text anywhere.
void CGroupMgr::SearchOrgSummaryTask(Task& t) {
    const std::string self = m_core->AccountValues().OwnProfileId();
    auto* payload = new CGroup("org", "search-org-summary", self.c_str(), K::SearchOrgSummary, std::string());
    payload->SetCell("name", "%" + t.a + "%");
    payload->SetCell("start-index", std::to_string(std::atoi(t.b.c_str()) * 10));
    payload->SetCell("page-size", "10");
    Send(payload, gloox::IQ::Get, nullptr);
}

// The search has no window of its own, so results go to every enabled one.
void CGroupMgr::ParseSearchOrgSummary(GroupIQ& iq) {
    if (!IsIQLegal(iq))
        return;
    auto notify = Notify();
    if (!notify)
        return;
    const stItem* item = iq.payload->Item(0);
    if (!item->HasRows() || !IsResultOk(item->status)) {
        // Null parameters tell the windows that nothing was found, which ends their waiting state.
        notify->PostToEnabledWnds(MSG_ORG_SEARCH_RESULT, 0, 0);
        return;
    }
    std::vector<std::shared_ptr<stOrgSummary>> list;
    for (size_t i = 0; i < item->table->RowCount(); ++i) {
        auto summary = std::make_shared<stOrgSummary>();
        const stTableRow row = item->table->Row(i);
        summary->orgid = row.Get("org-id");
        summary->name = row.Get("name");
        summary->logo = row.Get("logo");
        summary->auth = row.Get("auth");
        summary->agreetype = row.Get("agree-type");
        summary->mbrcount = row.Get("mbr-count");
        DownloadLogo(summary->orgid, summary->logo, MSG_ORG_LOGO_LOADED);
        list.push_back(summary);
    }
    // Each window receives its own copy of the list, so none has to care about when another frees
    // its copy.
    notify->PostCopiesToEnabledWnds<MSG_ORG_SEARCH_RESULT>(list);
}

// The description is copied, so the caller keeps its own and may free it right after the call.
void CGroupMgr::AddOrgJoinAsync(const stOrgCreatInfo* info) {
    if (!info)
        return;
    auto task = std::make_unique<Task>();
    task->create = std::make_unique<stOrgCreatInfo>(*info);
    Queue(&CGroupMgr::AddOrgJoinTask, std::move(task));
}

void CGroupMgr::AddOrgJoinTask(Task& t) {
    const std::string self = m_core->AccountValues().OwnProfileId();
    const stOrgCreatInfo& c = *t.create;
    auto* payload = new CGroup("org", "add-org-join", self.c_str(), K::AddOrgJoin, "add-org-join");
    payload->SetCell("name", c.name);
    payload->SetCell("abbr-name", c.abbrName);
    payload->SetCell("contact", c.contact);
    payload->SetCell("email", c.email);
    payload->SetCell("industry", c.industry);
    payload->SetCell("type", std::to_string(c.type));
    Send(payload, gloox::IQ::Set, nullptr);
}

// Goes by the status of the reply as a whole rather than of an item. After success the user
// administers a new organisation, so the administrator data is asked for again.
void CGroupMgr::ParseAddOrgJoin(GroupIQ& iq) {
    const bool ok = iq.payload && iq.payload->status() == "200";
    if (auto notify = Notify())
        notify->PostToEnabledWnds(MSG_JOIN_ORG_RESULT, ok ? 1 : 0, 0);
    if (ok)
        GetOrgAdminByProfile();
}

// Takes ownership of the pointer, unlike AddOrgJoinAsync: the caller must have allocated it with
// new and must not use it afterwards.
void CGroupMgr::AddMemberAsync(stOrgApplyInfo* info) {
    if (!info)
        return;
    auto task = std::make_unique<Task>();
    task->apply.reset(info);
    Queue(&CGroupMgr::AddMemberTask, std::move(task));
}

// With a key the user joins directly; without one an application is filed under the given name.
// The two use different kinds, so their answers reach different parsers.
void CGroupMgr::AddMemberTask(Task& t) {
    const std::string self = m_core->AccountValues().OwnProfileId();
    const stOrgApplyInfo& a = *t.apply;
    const bool withKey = !a.keyCode.empty();
    auto* payload = new CGroup("org", withKey ? "add-member-join" : "add-member-apply", self.c_str(),
                               withKey ? K::AddMemberJoin : K::AddMemberApply,
                               withKey ? "add-member-key" : "add-member-no-key", a.orgId.c_str());
    payload->SetCell("org-id", a.orgId);
    payload->SetCell("profile-id", a.profileId);
    payload->SetCell("user-name", a.userName);
    if (withKey)
        payload->SetCell("key-code", a.keyCode);
    else
        payload->SetCell("name", a.name);
    Send(payload, gloox::IQ::Set, nullptr);
}

// A "403" on the first item overrides the overall status and is passed on as the text; otherwise
// success depends on the reply's status and the text is its data.
void CGroupMgr::ParseJoin(GroupIQ& iq, UINT msg) {
    const stItem* first = iq.payload->Item(0);
    bool ok = false;
    std::string text;
    if (first && first->status == "403") {
        text = "403";
    } else {
        ok = iq.payload->status() == "200";
        text = iq.payload->data();
    }
    // The message is a template argument of PostAll and must be known at compile time, hence the
    // branch on the run-time value.
    if (msg == MSG_MEMBER_ADDED)
        PostAll<MSG_MEMBER_ADDED>(text, ok);
    else
        PostAll<MSG_MEMBER_REMOVED>(text, ok);
}

void CGroupMgr::ParseAddMember(GroupIQ& iq) { ParseJoin(iq, MSG_MEMBER_ADDED); }

void CGroupMgr::ParseAddMemberApply(GroupIQ& iq) { ParseJoin(iq, MSG_MEMBER_REMOVED); }

// Sent at once on the caller's thread. No parser is registered for this kind, so no message
// follows.
void CGroupMgr::RemoveMemberApply(const std::string& applyId, const std::string& ser) {
    if (applyId.empty())
        return;
    const std::string self = m_core->AccountValues().OwnProfileId();
    auto* payload = new CGroup("org", "remove-member-apply", self.c_str(), K::RemoveMemberApply, ser);
    payload->SetCell("member-apply-id", applyId);
    Send(payload, gloox::IQ::Set, nullptr);
}

// Zero accepts the application and any other value rejects it. Both use the same kind, whose
// parser has nothing to do.
void CGroupMgr::AnswerMemberApply(const std::string& applyId, int answer) {
    if (applyId.empty())
        return;
    const std::string self = m_core->AccountValues().OwnProfileId();
    const bool agree = answer == 0;
    auto* payload = new CGroup("org", agree ? "modify-member-join" : "modify-member-apply", self.c_str(),
                               K::ModifyMemberJoin, agree ? "agree-member" : "reject-member");
    payload->SetCell("member-apply-id", applyId);
    Send(payload, gloox::IQ::Set, nullptr);
}

void CGroupMgr::RemoveMemberAsync(const std::string& memberId) {
    if (memberId.empty())
        return;
    auto task = std::make_unique<Task>();
    task->a = memberId;
    Queue(&CGroupMgr::RemoveMemberTask, std::move(task));
}

// The reply does not name the member, so the member id is remembered under the stanza id before
// the request goes out.
void CGroupMgr::RemoveMemberTask(Task& t) {
    const std::string self = m_core->AccountValues().OwnProfileId();
    auto* payload =
        new CGroup("org", "remove-member-join", self.c_str(), K::RemoveMemberJoin, "remove-member-no-v");
    payload->SetCell("member-id", t.a);
    const int64_t memberId = std::strtoll(t.a.c_str(), nullptr, 10);
    Send(payload, gloox::IQ::Set, nullptr, [&](const std::string& id) {
        std::lock_guard lock(m_leaveMutex);
        m_leaving[id] = memberId;
    });
}

// Looks up the member by stanza id and reports the result to every enabled window. An id that is
// not on record is reported as member 0.
void CGroupMgr::ParseLeaveOrganization(GroupIQ& iq) {
    int64_t memberId = 0;
    {
        std::lock_guard lock(m_leaveMutex);
        auto it = m_leaving.find(iq.iqId);
        if (it != m_leaving.end()) {
            memberId = it->second;
            // Removed whether or not the request succeeded, so the map holds only requests still
            // waiting for an answer.
            m_leaving.erase(it);
        }
    }
    const bool ok = iq.payload->status() == "200";
    stServiceResult result;
    result.ok = ok;
    result.value = memberId;
    if (auto notify = Notify())
        notify->PostCopiesToEnabledWnds<MSG_PROFILE_RESULT>(result);
    // Leaving changes both the departments visible to the user and the own memberships, so both
    // are fetched again.
    if (ok) {
        GetDeptRootAsync(MainWnd());
        GetMemberProfileAsync(MainWnd(), "profileid", std::string());
    }
}

// The ser returns with the reply and selects which message ParseOrgSummary answers with.
void CGroupMgr::GetOrgSummaryAsync(HWND hwnd, const std::string& orgId, const std::string& ser) {
    auto task = std::make_unique<Task>();
    task->hwnd = hwnd;
    task->a = orgId;
    task->b = ser;
    Queue(&CGroupMgr::GetOrgSummaryTask, std::move(task));
}

void CGroupMgr::GetOrgSummaryTask(Task& t) {
    const std::string self = m_core->AccountValues().OwnProfileId();
    auto* payload = new CGroup("org", "get-org-summary", self.c_str(), K::OrgSummary, t.b);
    payload->SetCell("org-id", t.a);
    Send(payload, gloox::IQ::Get, t.hwnd);
}

void CGroupMgr::ParseOrgSummary(GroupIQ& iq) {
    const stItem* item = FirstRows(iq);
    if (!item)
        return;
    auto summary = std::make_unique<stOrgSummary>();
    ReadOrgSummary(item->table->Row(0), *summary);
    // the summary's columns only: the stored full record keeps the others
    stOrganization org = OrganizationOf(*summary);
    std::unique_ptr<stOrganization> stored(Store().Organization().GetOrganization(summary->orgid));
    // Overwrites just the six columns a summary brings; writing the converted record alone would
    // blank contact, address and the rest.
    if (stored) {
        stOrganization merged = *stored;
        merged.name = org.name;
        merged.pyname = org.pyname;
        merged.typeId = org.typeId;
        merged.logo = org.logo;
        merged.auth = org.auth;
        merged.agreetype = org.agreetype;
        org = merged;
    }
    Store().Organization().AddOrUpdateOrganization(org);
    // The audit window has its own message; any other ser, including an empty one, gets the
    // general one.
    if (iq.payload->ser() == "orgInfoForAduit")
        Reply<MSG_ORG_SUMMARY_FOR_AUDIT>(iq.iqId, std::move(summary), 0);
    else
        Reply<MSG_PERSONAL_INFO_INTERNAL>(iq.iqId, std::move(summary), 0);
}

// The user's own account data: profile changes (kinds 5, 10), the user-name lookup (kind 11), mobile
// binding (19), feedback (24), login status (22) and the own join applications (23).
namespace {

// How long a lookup before login keeps its connection open waiting for the answer.
constexpr auto kLookupWait = std::chrono::seconds(30);

// Leaves out fields marked as unchanged. An empty string is a real value and is sent, which lets a
// field be cleared.
void SetChanged(CGroupMgr::CGroup& payload, const char* column, const std::string& value, unsigned item,
                unsigned table) {
    if (value != kInfoNotChange)
        payload.SetCell(column, value, item, table);
}

}  // namespace

// Both the change set and the tag are copied into the task, so the caller's object may go away
// after the call.
void CGroupMgr::ModifyMemberAsync(const stModifyInfo* info, const std::string& tag) {
    if (!info)
        return;
    auto task = std::make_unique<Task>();
    task->modify = std::make_unique<stModifyInfo>(*info);
    task->a = tag;
    Queue(&CGroupMgr::ModifyMemberTask, std::move(task));
}

// Builds item 0 for the person and one further item per organisation. In each item table 0 is for
// personal fields and table 1 for organisation fields, and the unused one is sent empty.
void CGroupMgr::ModifyMemberTask(Task& t) {
    const std::string self = m_core->AccountValues().OwnProfileId();
    auto* payload = new CGroup("org", "modify-member", self.c_str(), K::ModifyMember, t.a);
    if (const stModifyMemberDtlInfo* d = t.modify->detail.get()) {
        SetChanged(*payload, "address", d->address, 0, 0);
        SetChanged(*payload, "avatar", d->avatar, 0, 0);
        SetChanged(*payload, "birthday", d->birthday, 0, 0);
        SetChanged(*payload, "name", d->name, 0, 0);
        SetChanged(*payload, "tel", d->tel, 0, 0);
        SetChanged(*payload, "sex", d->sex, 0, 0);
        SetChanged(*payload, "email", d->email, 0, 0);
        SetChanged(*payload, "hometown", d->hometown, 0, 0);
        SetChanged(*payload, "school", d->school, 0, 0);
    }
    // Sent even when nothing else changed, because it says whose record is meant.
    payload->SetCell("profile-id", self, 0, 0);
    payload->SetCell("", "", 0, 1);
    unsigned k = 1;
    for (const auto& org : t.modify->orgs) {
        if (!org)
            continue;
        // SetCell only appends, so without this placeholder the organisation's cells would land in
        // table 0.
        payload->SetCell("", "", k, 0);
        SetChanged(*payload, "email", org->email, k, 1);
        SetChanged(*payload, "tel-office", org->telOffice, k, 1);
        SetChanged(*payload, "answer-number", org->answerNumber, k, 1);
        payload->SetCell("member-id", org->memberId, k, 1);
        // Counts only the entries present: with a null first entry, the second one still becomes
        // item 1 and no index is skipped.
        ++k;
    }
    Send(payload, gloox::IQ::Set, nullptr);
}

// The ser chosen by the caller decides the message: a changed answering number reports success or
// failure, while other changes say only whether the picture was involved.
void CGroupMgr::ParseModifyProfile(GroupIQ& iq) {
    if (!IsIQLegal(iq))
        return;
    auto notify = Notify();
    if (!notify)
        return;
    const std::string& ser = iq.payload->ser();
    if (ser == "modi-answernum")
        notify->PostToEnabledWnds(MSG_SECURITY_ANSWER_CHANGED, iq.payload->status() == "200" ? 1 : 0, 0);
    else
        notify->PostToEnabledWnds(MSG_PROFILE_CHANGED, ser == "modi-Avatar" ? 1 : 0, 0);
}

void CGroupMgr::ImproveProfileAsync(const stPersImproveInfo* info) {
    if (!info)
        return;
    auto task = std::make_unique<Task>();
    task->improve = std::make_unique<stPersImproveInfo>(*info);
    Queue(&CGroupMgr::ImproveProfileTask, std::move(task));
}

// Sends all fields as they are, with no marker for unchanged ones, so the caller must fill in the
// complete set.
void CGroupMgr::ImproveProfileTask(Task& t) {
    const std::string self = m_core->AccountValues().OwnProfileId();
    auto* payload =
        new CGroup("profile", "modify-profile", self.c_str(), K::ImproveProfile, "improve-profile");
    payload->SetCell("profile-id", self);
    payload->SetCell("name", t.improve->name);
    payload->SetCell("sex", t.improve->sex);
    payload->SetCell("birthday", t.improve->birthday);
    payload->SetCell("address", t.improve->address);
    payload->SetCell("hometown", t.improve->hometown);
    payload->SetCell("school", t.improve->school);
    Send(payload, gloox::IQ::Set, nullptr);
}

void CGroupMgr::ParseImproveProfile(GroupIQ& iq) {
    if (!IsIQLegal(iq))
        return;
    // Posted to the enabled windows and to the main window separately, so the main window hears of
    // it even if it is not among the enabled ones.
    if (auto notify = Notify()) {
        notify->PostToEnabledWnds(MSG_PROFILE_COMPLETION_RESULT, 0, 0);
        notify->PostToMainWnd(MSG_PROFILE_COMPLETION_RESULT, 0, 0);
    }
}

// Shared by the lookup before login and the one with a window. The purpose travels as ser and
// steers HandleGetUsername; Send takes over the payload.
CGroupMgr::CGroup* CGroupMgr::MakeUserNameRequest(const std::string& mobile, const std::string& purpose) {
    auto* payload = new CGroup("profile", "get-user-name", nullptr, K::UserName, purpose);
    payload->SetCell("mobile", mobile);
    return payload;
}

void CGroupMgr::GetUserNameAsync(const char* mobile, const char* purpose) {
    if (!mobile || !m_core)
        return;
    {
        // The task reads these two later on another thread. A second call before it runs replaces
        // the values, and both tasks then look up the newer number.
        std::lock_guard lock(m_lookupMutex);
        m_lookupMobile = mobile;
        m_lookupPurpose = purpose ? purpose : "";
    }
    m_core->RunImTask([this] { GetUserNameTask(); });
}

// On "Veltis_IM": the receive loop here ends when the answer came (its parser sets the flag), the
// wait ran out or the core stops; the connection is closed on this thread, where gloox runs.
void CGroupMgr::GetUserNameTask() {
    if (!m_pClient || !m_core)
        return;
    // Comes first, before the login server is applied and the connection opened.
    m_core->StopServerLookup();
    std::string mobile, purpose;
    {
        std::lock_guard lock(m_lookupMutex);
        mobile = m_lookupMobile;
        purpose = m_lookupPurpose;
    }
    // Binding a mobile number happens while signed in, so that request uses the existing
    // connection and its receive loop. Any other purpose opens a connection for itself.
    const bool connect = purpose != "bind-mobile";
    // Locked only when a connection is opened here, and then held until the function ends, so that
    // no other user of the connection runs at the same time.
    std::unique_lock<std::mutex> own(m_core->OwnConnectionUse(), std::defer_lock);
    if (connect)
        own.lock();
    // to the login server the start-up's lookup found, as a login connects
    if (connect && (!m_core->ApplyLoginServer() || !m_pClient->connect(false))) {
        if (auto notify = Notify())
            notify->PostToEnabledWnds(MSG_SERVICE_UNREACHABLE, 1, 0);
        return;
    }
    // Cleared before sending: the answer could set it at any moment afterwards, and a value left
    // from an earlier lookup would end the loop at once.
    m_lookupAnswered = false;
    Send(MakeUserNameRequest(mobile, purpose), gloox::IQ::Get, nullptr);
    if (!connect)
        return;
    const auto deadline = std::chrono::steady_clock::now() + kLookupWait;
    // The timeout is in microseconds, so the conditions are looked at about every 50 ms even when
    // nothing arrives. An error from recv ends the loop as well.
    while (m_pClient->recv(50000) == gloox::ConnNoError) {
        if (m_lookupAnswered || m_core->Stopping() || std::chrono::steady_clock::now() > deadline) {
            m_pClient->disconnect();
            break;
        }
    }
}

void CGroupMgr::GetUserName(const std::string& mobile, const std::string& purpose, HWND hwnd) {
    Send(MakeUserNameRequest(mobile, purpose), gloox::IQ::Get, hwnd);
}

// Answers according to the purpose: a password reset gets the name itself, registration and
// binding get 1 if an account exists and 0 if not. Other purposes get no message.
void CGroupMgr::HandleGetUsername(GroupIQ& iq) {
    if (!iq.payload) {
        VT_LOG_ERROR("pExt == NULL");
        return;
    }
    const std::string& ser = iq.payload->ser();
    // Ends the receive loop in GetUserNameTask. A binding lookup runs no such loop, so the flag is
    // left alone.
    if (ser != "bind-mobile")
        m_lookupAnswered = true;
    const bool answersFlag = ser == "regist" || ser == "bind-mobile";
    const stItem* item = iq.payload->Item(0);
    if (item && item->HasRows() && IsResultOk(item->status)) {
        const std::string name = item->table->Row(0).Get("user-name");
        if (ser == "reset-Password")
            Reply<MSG_VERIFY_USER_NAME>(iq.iqId, std::make_unique<std::string>(name), 0);
        else if (answersFlag)
            ReplyRaw(iq.iqId, MSG_USER_NAME_RESULT, name.empty() ? 0 : 1, 0);
    } else if (answersFlag) {
        // No usable row counts as "no account found". A password reset gets no message in this
        // case.
        ReplyRaw(iq.iqId, MSG_USER_NAME_RESULT, 0, 0);
    }
}

// Uses the same operation as the profile improvement, but with its own kind, so that the answer
// goes to a different parser.
void CGroupMgr::BindMobile(const std::string& mobile) {
    if (mobile.empty())
        return;
    const std::string self = m_core->AccountValues().OwnProfileId();
    auto* payload = new CGroup("profile", "modify-profile", self.c_str(), K::BindMobile, "bind-mobile");
    payload->SetCell("profile-id", self);
    payload->SetCell("mobile", mobile);
    Send(payload, gloox::IQ::Set, nullptr);
}

// The text is empty here because a refusal with an error code is reported by handleIqID under the
// same message.
void CGroupMgr::ParseBindMobile(GroupIQ& iq) {
    PostAll<MSG_MOBILE_BIND_RESULT>(std::string(), iq.payload && iq.payload->status() == "200");
}

// Sent without waiting for a result: the kind has no parser, so the windows hear nothing about it.
void CGroupMgr::AddFeedback(const std::string& text) {
    const std::string self = m_core->AccountValues().OwnProfileId();
    auto* payload = new CGroup("feedback", "add-feedback", self.c_str(), K::Feedback, std::string());
    payload->SetCell("profile-id", self);
    payload->SetCell("text", text);
    Send(payload, gloox::IQ::Set, nullptr);
}

void CGroupMgr::GetLoginStatusAsync(HWND hwnd) {
    auto task = std::make_unique<Task>();
    task->hwnd = hwnd;
    Queue(&CGroupMgr::GetLoginStatusTask, std::move(task));
}

void CGroupMgr::GetLoginStatusTask(Task& t) {
    std::string self = m_core->AccountValues().OwnProfileId();
    // On a second sign-in the stored own summary reaches the windows before the service's answer
    // set the own id: ask with the stored own member's.
    if (self.empty() && m_core) {
        const std::string user = gloox::JID(m_core->GetClientJid()).username();
        std::unique_ptr<stMemberInfo> stored(
            Store().Members().GetMemberProfileByJid(grouprows::BareJidOf(user)));
        // A profile id of 0 means the stored record has none, and the request then goes out with
        // an empty id.
        if (stored && stored->profileid)
            self = std::to_string(stored->profileid);
    }
    auto* payload = new CGroup("org", "get-login-status", self.c_str(), K::LoginStatus, std::string());
    payload->SetCell("profile-id", self);
    Send(payload, gloox::IQ::Get, t.hwnd);
}

// Passes the counts to the asking window and records which organisation the user administers.
void CGroupMgr::ParseLoginStatus(GroupIQ& iq) {
    const stItem* item = FirstRows(iq);
    if (!item)
        return;
    const stTableRow row = item->table->Row(0);
    auto status = std::make_unique<stLoginStatusInfo>();
    status->profileId = row.Get("profile-id");
    status->loginStatus = static_cast<int>(row.GetInt("login-status"));
    status->adminCount = static_cast<int>(row.GetInt("admin-count"));
    status->applyCount = static_cast<int>(row.GetInt("apply-count"));
    status->joinCount = static_cast<int>(row.GetInt("join-count"));
    status->adminOrg = row.Get("admin-org");
    // Set before the reply is posted, so a window that reacts to the message reads the new value.
    m_core->AccountValues().SetAdminOrg(status->adminOrg);
    Reply<MSG_ORG_LOGIN_STATUS>(iq.iqId, std::move(status), 0);
}

void CGroupMgr::GetMemberApplyInfoAsync() {
    Queue(&CGroupMgr::GetMemberApplyInfoTask, std::make_unique<Task>());
}

void CGroupMgr::GetMemberApplyInfoTask(Task&) {
    const std::string self = m_core->AccountValues().OwnProfileId();
    auto* payload =
        new CGroup("org", "get-member-apply-info", self.c_str(), K::MemberApplyInfo, std::string());
    // Several join states are asked for in one cell, separated by semicolons.
    payload->SetCell("join-status", "0;1;-1");
    payload->SetCell("profile-id", self);
    Send(payload, gloox::IQ::Get, nullptr);
}

// Without rows no message is posted, so windows keep the list they have.
void CGroupMgr::ParseMemberApplyInfo(GroupIQ& iq) {
    const stItem* item = FirstRows(iq);
    if (!item)
        return;
    std::vector<std::shared_ptr<stMemberApplyInfo>> list;
    for (size_t i = 0; i < item->table->RowCount(); ++i) {
        const stTableRow row = item->table->Row(i);
        auto apply = std::make_shared<stMemberApplyInfo>();
        apply->applyId = row.Get("member-apply-id");
        apply->orgId = row.Get("org-id");
        apply->joinStatus = static_cast<int>(row.GetInt("join-status"));
        list.push_back(apply);
    }
    if (auto notify = Notify())
        notify->PostCopiesToEnabledWnds<MSG_MEMBER_APPLICATION_INFO>(list);
}

// The members who use mobile numbers (get-profile-mobile, kind 39): one plain table of the
// numbers asked, answered with a row per number the service knows.
namespace {}  // namespace

void CGroupMgr::GetProfileMobile(HWND hwnd, const std::vector<std::string>& mobiles,
                                 const std::string& columns) {
    if (mobiles.empty())
        return;
    // The extended payload is used because a plain one holds a single value row per table.
    // Creating it also registers the oper, so the reply is read by the same class.
    auto* payload = new CGroupEx("profile", "get-profile-mobile", nullptr, K::ProfileMobile, std::string());
    payload->SetTableParam(columns);
    payload->SetHeader({"mobile"});
    std::vector<std::vector<std::string>> rows;
    rows.reserve(mobiles.size());
    // One row with one cell per number, matching the single header column.
    for (const std::string& mobile : mobiles)
        rows.push_back({mobile});
    payload->SetRows(std::move(rows));
    Send(payload, gloox::IQ::Get, hwnd);
}

// Read from the reply's item table, whose cells have their "," back (the plain-table form keeps
// "&#44" in them).
void CGroupMgr::ParseProfileMobile(GroupIQ& iq) {
    // Created before the reply is examined, so the window gets an empty answer instead of none
    // when no number is known.
    auto answer = std::make_unique<stProfileMobileAnswer>();
    if (const stItem* item = FirstRows(iq)) {
        stColumnMemo memo;
        for (size_t i = 0; i < item->table->RowCount(); ++i) {
            const stTableRow row = item->table->Row(i, &memo);
            const std::string mobile = row.Get("mobile");
            // The map is keyed by number, so a row without one could not be matched to a request.
            if (mobile.empty())
                continue;
            auto member = std::make_shared<stProfileMobile>();
            member->profileid = row.GetInt("profile-id");
            member->name = row.Get("name");
            member->avatar = row.Get("avatar");
            member->mobile = mobile;
            member->registered = row.Get("invalid") == "0";
            // If a number appears in several rows, the last one wins.
            answer->numbers[mobile] = std::move(member);
        }
    }
    Reply<MSG_MEMBER_MOBILE>(iq.iqId, std::move(answer), 0);
}
