// The organisation service client's machinery: the parser table, sending with entity tags, the
// routing of replies to the pool and of results to the asking window, and the service's pushes.
#include "Logic/GroupMgr.h"

#include <charconv>
#include <cstdio>
#include <map>

#include <gloox/client.h>
#include <gloox/error.h>

#include "Common/NotifyUI.h"
#include "Data/DataMgr.h"
#include "LogFile/LogLine.h"
#include "GroupMgrTask.h"
#include "Logic/GroupPayload.h"
#include "Logic/HostFacades.h"
#include "Logic/AccountValues.h"
#include "Logic/CoreContext.h"
#include "Logic/xmpp/ExtensionRouter.h"
#include "utilix/MD5.h"

namespace {

std::string ErrorCodeOf(const gloox::IQ& iq) {
    const gloox::Error* error = iq.error();
    if (!error)
        return {};
    const gloox::Tag* tag = error->tag();
    std::string code = tag ? tag->findAttribute("code") : std::string();
    delete tag;
    return code;
}

}  // namespace

CGroupMgr::GroupIQ::GroupIQ(int subtype, int kind, CGroup* payload, std::string id, CGroupMgr* mgr)
    : subtype(subtype), kind(kind), payload(payload), iqId(std::move(id)), mgr(mgr) {}

CGroupMgr::GroupIQ::~GroupIQ() { delete payload; }

CGroupMgr::CGroupMgr(gloox::Client* client, ICoreContext* core) : m_pClient(client), m_core(core) {
    if (m_pClient) {
        m_pClient->registerIqHandler(this, kExtGroup);
        RegisterStanzaExtension(*m_pClient, new CGroup());
    }
    InitResultHandlers();
}

CGroupMgr::~CGroupMgr() {
    std::unique_lock lock(m_life->mutex);
    m_life->alive = false;
}

const std::map<int, CGroupMgr::ResultParser>& CGroupMgr::InitResultHandlers() {
    using G = CGroupMgr;
    static const std::map<int, G::ResultParser> table = {
        {1, &G::ParseMemberSummaryByJid},
        {2, &G::ParseGetProfile},
        {4, &G::ParseMemberProfile},
        {5, &G::ParseModifyProfile},
        {7, &G::ParseOrg},
        {10, &G::ParseImproveProfile},
        {11, &G::HandleGetUsername},
        {12, &G::ParseSearchOrgSummary},
        {13, &G::ParseAddOrgJoin},
        {14, &G::ParseAddMember},
        {15, &G::ParseAddMemberApply},
        {17, &G::ParseLeaveOrganization},
        {18, &G::ParseOrgSummary},
        {19, &G::ParseBindMobile},
        {22, &G::ParseLoginStatus},
        {23, &G::ParseMemberApplyInfo},
        {26, &G::ParseProfileSummary},
        {29, &G::ParseDeptRoot},
        {36, &G::ParseSearchProfile},
        {37, &G::ParseNothing},
        {38, &G::ParseIsInSameOrg},
        {39, &G::ParseProfileMobile},
        {41, &G::ParseOrgAdminByProfile},
        {43, &G::SyncDeptMembers},
    };
    return table;
}

void CGroupMgr::RunParser(CommonData* data) {
    GroupIQ& job = static_cast<GroupIQ&>(*data);
    ResultParser parser = ParserOf(job.kind);
    if (!parser)
        return;
    if (!job.life) {
        (job.mgr->*parser)(job);
        return;
    }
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

HWND CGroupMgr::MainWnd() {
    auto notify = Notify();
    return notify ? notify->GetMainWnd() : nullptr;
}

bool CGroupMgr::Queue(void (CGroupMgr::*body)(Task&), std::unique_ptr<Task> task) {
    if (!m_core)
        return false;
    std::shared_ptr<Task> shared(std::move(task));
    return m_core->PostTask([this, body, shared](void*) { (this->*body)(*shared); }, nullptr) == 0;
}

bool CGroupMgr::IsIQLegal(const gloox::IQ& iq) {
    if (iq.subtype() != gloox::IQ::Result)
        return false;
    const CGroup* payload = iq.findExtension<CGroup>(kExtGroup);
    return payload && payload->GetItems() && !payload->GetItems()->empty();
}

bool CGroupMgr::IsIQLegal(const GroupIQ& iq) {
    return iq.subtype == gloox::IQ::Result && iq.payload && iq.payload->GetItems() &&
           !iq.payload->GetItems()->empty();
}

bool CGroupMgr::IsResultOk(const std::string& status) { return status == "200" || status == "206"; }

const stItem* CGroupMgr::FirstRows(const GroupIQ& iq) {
    if (!IsIQLegal(iq))
        return nullptr;
    const stItem* item = iq.payload->Item(0);
    return item->HasRows() && IsResultOk(item->status) ? item : nullptr;
}

std::string CGroupMgr::DigestOfIds(const std::set<int64_t>& ids) {
    std::string text;
    text.reserve(ids.size() * 8);
    char digits[24];
    for (int64_t id : ids)
        text.append(digits, std::to_chars(digits, digits + sizeof digits, id).ptr);
    return MD5(text).toString();
}

void CGroupMgr::SplitDeptData(const std::string& data, std::string& rootType, std::string& deptId) {
    const size_t cut = data.empty() ? 0 : (data[0] == '-' ? 2 : 1);
    rootType = data.substr(0, std::min(cut, data.size()));
    deptId = data.size() > cut ? data.substr(cut) : std::string();
}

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
    case 7: return Store().KeyValues().GetETagByParts(kExtGroup, 7, static_cast<int>(item), user);
    case 4: return join(3);
    case 43: {
        {
            std::lock_guard lock(m_fullFetchMutex);
            if (m_setFullFetchDepts.erase(user))
                return ",,,,";
        }
        return join(5);
    }
    case 1:
        if (payload.ser() == "Login-Called")
            return {};
        break;
    case 2:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 23:
    case 31:
    case 32:
    case 33:
    case 34:
    case 38:
    case 40:
    case 42: return {};
    default: break;
    }
    return Store().KeyValues().GetETagByParts(kExtGroup, kind, static_cast<int>(item), std::string());
}

std::string CGroupMgr::Send(CGroup* payload, gloox::IQ::IqType type, HWND hwnd,
                            const std::function<void(const std::string&)>& beforeSend) {
    std::unique_ptr<CGroup> owned(payload);
    if (!m_pClient)
        return {};
    for (size_t i = 0; i < owned->ItemCount(); ++i)
        owned->SetItemEtag(i, ItemEtag(*owned, i));
    const int kind = owned->kind();
    gloox::IQ iq(type, gloox::JID("group.z"), m_pClient->getID());
    const std::string id = iq.id();
    iq.addExtension(owned.release());
    if (hwnd && IsWindow(hwnd) && m_core)
        m_core->AddIqRequestor(id, hwnd);
    if (beforeSend)
        beforeSend(id);
    m_pClient->send(iq, this, kind);
    return id;
}

bool CGroupMgr::ReplyRaw(const std::string& iqId, UINT msg, WPARAM w, LPARAM l, HWND* asked) {
    HWND hwnd = m_core ? m_core->TakeIqRequestor(iqId) : nullptr;
    if (asked)
        *asked = hwnd;
    if (!hwnd) {
        if (auto notify = Notify())
            notify->PostToEnabledWnds(msg, w, l);
        return true;
    }
    if (!IsWindow(hwnd))
        VT_LOG_DEBUG("GlobalNotify: msg:" << msg << ", IqId:" << iqId << ", CalledWnd:" << hwnd);
    return PostMessage(hwnd, msg, w, l) != FALSE;
}

bool CGroupMgr::handleIq(const gloox::IQ& iq) {
    auto notify = Notify();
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
    if (code == "1000022" || code == "1000023") {
        if (notify)
            notify->PostToMainWnd(MSG_ACCOUNT_STATE, 0, 0);
        return true;
    }
    if (code == "1000017" || code == "1000014") {
        const HWND main = MainWnd();
        GetDeptRootAsync(main);
        GetMemberProfileAsync(main, "profileid", std::string());
        if (code == "1000014" && !first.orgId.empty()) {
            const stPhoneAccount account = m_core->AccountValues().GetPhoneAccount();
            if (account.kind == "org" && account.id == first.orgId && notify)
                notify->PostToMainWnd(MSG_ORG_PUSH, 0, 0);
        }
        GetOrgAdminByProfile();
        if (m_syncSchools)
            m_syncSchools();
    }
    if (m_refreshRooms)
        m_refreshRooms(MainWnd());
    return true;
}

void CGroupMgr::handleIqID(const gloox::IQ& iq, int context) {
    auto notify = Notify();
    if (notify)
        notify->PostToMainWnd(MSG_SERVICE_DATA_SEEN, 0, 0);
    if (m_pClient && m_pClient->state() == gloox::StateDisconnected) {
        VT_LOG_ERROR("m_pClient disconnected");
        return;
    }
    ResultParser parser = ParserOf(context);
    if (IsIQLegal(iq) && parser && m_core) {
        const CGroup* payload = iq.findExtension<CGroup>(kExtGroup);
        auto* job = new GroupIQ(iq.subtype(), context, static_cast<CGroup*>(payload->clone()), iq.id(), this);
        job->life = m_life;
        m_core->AddUploadTask(std::make_unique<stUploadTask>(&CGroupMgr::RunParser, job, std::string(), 1));
        return;
    }
    switch (context) {
    case 14: PostAll<MSG_MEMBER_ADDED>(ErrorCodeOf(iq)); break;
    case 15: PostAll<MSG_MEMBER_REMOVED>(ErrorCodeOf(iq)); break;
    case 19: PostAll<MSG_MOBILE_BIND_RESULT>(ErrorCodeOf(iq)); break;
    case 36:
        Reply<MSG_PROFILE_SEARCH_RESULT>(
            iq.id(), std::make_unique<std::vector<std::shared_ptr<stMemberSummary>>>(), 0);
        break;
    case 2:
        if (m_core)
            m_core->TakeIqRequestor(iq.id());  // no answer goes to the window that asked
        break;
    case 11:
        // a lookup before login waits for this answer to end its connection
        m_lookupAnswered = true;
        break;
    default: break;
    }
}

// --- requests of other managers' windows that this client carries

void CGroupMgr::GetOrgAdminByProfile() {
    auto* payload = new CGroup("org", "get-org-admin-by-profile", nullptr, 41, std::string());
    const std::string self = m_core->AccountValues().OwnProfileId();
    payload->SetCell("profile-id", self);
    Send(payload, gloox::IQ::Get, nullptr);
}

void CGroupMgr::BindBig(const std::string& bigProfileId) {
    auto* payload = new CGroup("profile", "bind-big", nullptr, 42, std::string());
    payload->SetCell("profile-id", m_core->AccountValues().OwnProfileId());
    payload->SetCell("big-profile-id", bigProfileId);
    Send(payload, gloox::IQ::Get, nullptr);
}

void CGroupMgr::ParseOrgAdminByProfile(GroupIQ& iq) {
    const stItem* item = FirstRows(iq);
    if (!item)
        return;
    ReplyRaw(iq.iqId, MSG_ORG_ADMIN_RESULT, static_cast<WPARAM>(item->table->RowCount()), 0);
}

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
    auto* payload = new CGroup("org", "get-is-in-same-org", nullptr, 38, std::string());
    payload->SetCell("profile-id-1", t.a);
    payload->SetCell("profile-id-2", t.b);
    Send(payload, gloox::IQ::Get, t.hwnd);
}

void CGroupMgr::ParseIsInSameOrg(GroupIQ& iq) {
    if (!IsIQLegal(iq))
        return;
    const stItem* item = iq.payload->Item(0);
    const bool same =
        item && item->HasRows() && IsResultOk(item->status) && item->table->Row(0).Get("result") == "1";
    ReplyRaw(iq.iqId, MSG_SAME_ORG_RESULT, same ? 1 : 0, 0);
}
