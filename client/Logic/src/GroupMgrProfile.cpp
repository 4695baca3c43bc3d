// The user's own account data: profile changes (kinds 5, 10), the user-name lookup (kind 11), mobile
// binding (19), feedback (24), login status (22) and the own join applications (23).
#include <chrono>
#include <mutex>

#include <gloox/client.h>
#include <gloox/jid.h>

#include "Data/DataMgr.h"
#include "Logic/AccountValues.h"
#include "GroupMemberRows.h"
#include "GroupMgrTask.h"
#include "Logic/GroupPayload.h"
#include "Logic/HostFacades.h"

namespace {

// How long a lookup before login keeps its connection open waiting for the answer.
constexpr auto kLookupWait = std::chrono::seconds(30);

void SetChanged(CGroupMgr::CGroup& payload, const char* column, const std::string& value, unsigned item,
                unsigned table) {
    if (value != kInfoNotChange)
        payload.SetCell(column, value, item, table);
}

}  // namespace

void CGroupMgr::ModifyMemberAsync(const stModifyInfo* info, const std::string& tag) {
    if (!info)
        return;
    auto task = std::make_unique<Task>();
    task->modify = std::make_unique<stModifyInfo>(*info);
    task->a = tag;
    Queue(&CGroupMgr::ModifyMemberTask, std::move(task));
}

void CGroupMgr::ModifyMemberTask(Task& t) {
    const std::string self = m_core->AccountValues().OwnProfileId();
    auto* payload = new CGroup("org", "modify-member", self.c_str(), 5, t.a);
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
    payload->SetCell("profile-id", self, 0, 0);
    payload->SetCell("", "", 0, 1);
    unsigned k = 1;
    for (const auto& org : t.modify->orgs) {
        if (!org)
            continue;
        payload->SetCell("", "", k, 0);
        SetChanged(*payload, "email", org->email, k, 1);
        SetChanged(*payload, "tel-office", org->telOffice, k, 1);
        SetChanged(*payload, "answer-number", org->answerNumber, k, 1);
        payload->SetCell("member-id", org->memberId, k, 1);
        ++k;
    }
    Send(payload, gloox::IQ::Set, nullptr);
}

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

void CGroupMgr::ImproveProfileTask(Task& t) {
    const std::string self = m_core->AccountValues().OwnProfileId();
    auto* payload = new CGroup("profile", "modify-profile", self.c_str(), 10, "improve-profile");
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
    if (auto notify = Notify()) {
        notify->PostToEnabledWnds(MSG_PROFILE_COMPLETION_RESULT, 0, 0);
        notify->PostToMainWnd(MSG_PROFILE_COMPLETION_RESULT, 0, 0);
    }
}

CGroupMgr::CGroup* CGroupMgr::MakeUserNameRequest(const std::string& mobile, const std::string& purpose) {
    auto* payload = new CGroup("profile", "get-user-name", nullptr, 11, purpose);
    payload->SetCell("mobile", mobile);
    return payload;
}

void CGroupMgr::GetUserNameAsync(const char* mobile, const char* purpose) {
    if (!mobile || !m_core)
        return;
    {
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
    m_core->StopServerLookup();
    std::string mobile, purpose;
    {
        std::lock_guard lock(m_lookupMutex);
        mobile = m_lookupMobile;
        purpose = m_lookupPurpose;
    }
    const bool connect = purpose != "bind-mobile";
    std::unique_lock<std::mutex> own(m_core->OwnConnectionUse(), std::defer_lock);
    if (connect)
        own.lock();
    // to the login server the start-up's lookup found, as a login connects
    if (connect && (!m_core->ApplyLoginServer() || !m_pClient->connect(false))) {
        if (auto notify = Notify())
            notify->PostToEnabledWnds(MSG_SERVICE_UNREACHABLE, 1, 0);
        return;
    }
    m_lookupAnswered = false;
    Send(MakeUserNameRequest(mobile, purpose), gloox::IQ::Get, nullptr);
    if (!connect)
        return;
    const auto deadline = std::chrono::steady_clock::now() + kLookupWait;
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

void CGroupMgr::HandleGetUsername(GroupIQ& iq) {
    if (!iq.payload) {
        VT_LOG_ERROR("pExt == NULL");
        return;
    }
    const std::string& ser = iq.payload->ser();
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
        ReplyRaw(iq.iqId, MSG_USER_NAME_RESULT, 0, 0);
    }
}

void CGroupMgr::BindMobile(const std::string& mobile) {
    if (mobile.empty())
        return;
    const std::string self = m_core->AccountValues().OwnProfileId();
    auto* payload = new CGroup("profile", "modify-profile", self.c_str(), 19, "bind-mobile");
    payload->SetCell("profile-id", self);
    payload->SetCell("mobile", mobile);
    Send(payload, gloox::IQ::Set, nullptr);
}

void CGroupMgr::ParseBindMobile(GroupIQ& iq) {
    PostAll<MSG_MOBILE_BIND_RESULT>(std::string(), iq.payload && iq.payload->status() == "200");
}

void CGroupMgr::AddFeedback(const std::string& text) {
    const std::string self = m_core->AccountValues().OwnProfileId();
    auto* payload = new CGroup("feedback", "add-feedback", self.c_str(), 24, std::string());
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
        if (stored && stored->profileid)
            self = std::to_string(stored->profileid);
    }
    auto* payload = new CGroup("org", "get-login-status", self.c_str(), 22, std::string());
    payload->SetCell("profile-id", self);
    Send(payload, gloox::IQ::Get, t.hwnd);
}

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
    m_core->AccountValues().SetAdminOrg(status->adminOrg);
    Reply<MSG_ORG_LOGIN_STATUS>(iq.iqId, std::move(status), 0);
}

void CGroupMgr::GetMemberApplyInfoAsync() {
    Queue(&CGroupMgr::GetMemberApplyInfoTask, std::make_unique<Task>());
}

void CGroupMgr::GetMemberApplyInfoTask(Task&) {
    const std::string self = m_core->AccountValues().OwnProfileId();
    auto* payload = new CGroup("org", "get-member-apply-info", self.c_str(), 23, std::string());
    payload->SetCell("join-status", "0;1;-1");
    payload->SetCell("profile-id", self);
    Send(payload, gloox::IQ::Get, nullptr);
}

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
