#include "Logic/HostFacades.h"

#include <algorithm>

#include <gloox/jid.h>
#include <strings.h>

#include "Common/AppFolders.h"
#include "Common/EasyThreadPoolMgr.h"
#include "Common/NotifyUI.h"
#include "Common/UploadTask.h"
#include "Data/DataMgr.h"
#include "LogFile/LogLine.h"
#include "Logic/AccountValues.h"
#include "Logic/CoreContext.h"
#include "Logic/CoreManagers.h"
#include "Logic/GroupMgr.h"
#include "Logic/OrgCache.h"
#include "Logic/xmpp/GxClient.h"
#include "Services/AccountModulePayloads.h"
#include "tallyra/services/AccountMessages.h"
#include "win/Time.h"

// --- document module

std::string CINmClientImpl::GetUserId() {
    return m_core ? gloox::JID(m_core->GetClientJid()).username() : std::string();
}

std::string CINmClientImpl::GetAuthString() { return m_core ? m_core->GetSessionString() : std::string(); }

std::string CINmClientImpl::GetUserNameOfJid(const std::string& jid) { return gloox::JID(jid).username(); }

std::string CINmClientImpl::GetDisplayName(const std::string& jid) {
    if (!m_core)
        return std::string();
    if (jid.find("conference.") != std::string::npos)
        return m_core->OrgCache().GetRoomNameAndAvatar(gloox::JID(jid).bare(), nullptr);
    return m_core->OrgCache().GetMemberNameAndAvatar(gloox::JID(jid).username(), nullptr, false);
}

std::string CINmClientImpl::GetFileServerUrl() {
    std::string host;
    uint16_t port = 0;
    if (m_core)
        if (!m_core->GetFileServer(&host, &port)) {
            host.clear();
            port = 0;
        }
    return "http://" + host + ":" + std::to_string(port);
}

std::string CINmClientImpl::GetFileRecvDir() { return ::GetFileRecvDir(); }

void CINmClientImpl::RequestDeptRoot(HWND hwnd) {
    std::shared_ptr<CGroupMgr> groups = m_core ? m_core->Managers().GetGroupMgr() : nullptr;
    if (groups)
        groups->GetDeptRootAsync(hwnd);
    else
        VT_LOG_WARN("no organisation service to ask");
}

void CINmClientImpl::GetOrgList(IdNameList& out) {
    CDataMgr* store = Store();
    if (!store)
        return;
    std::unique_ptr<DepartmentList> roots(store->Organization().GetRootDepartments());
    if (!roots)
        return;
    std::vector<std::unique_ptr<stOrganization>> orgs;
    for (const auto& dept : *roots)
        if (std::unique_ptr<stOrganization> org =
                store->Organization().GetOrganization(std::to_string(dept->orgid)))
            orgs.push_back(std::move(org));
    std::stable_sort(orgs.begin(), orgs.end(), [](const auto& a, const auto& b) {
        if (a->typeId != b->typeId)
            return a->typeId < b->typeId;
        return strcasecmp(a->pyname.c_str(), b->pyname.c_str()) < 0;
    });
    for (const auto& org : orgs)
        out.emplace_back(std::to_string(org->orgid), org->name);
}

void CINmClientImpl::GetOrgRights(IdNameList& out, WPARAM wParam, LPARAM) {
    std::unique_ptr<DepartmentList> owned = TakeMessagePayload<MSG_DEPT_TREE>(wParam);
    if (!owned)
        return;
    for (const auto& dept : *owned)
        out.emplace_back(std::to_string(dept->orgid), dept->deptname);
}

CDataMgr* CINmClientImpl::Store() { return m_core ? &m_core->Store() : nullptr; }

sql::Database* CINmClientImpl::GetDatabase() {
    CDataMgr* store = Store();
    return store ? store->GetDatabase() : nullptr;
}

void CINmClientImpl::TransactionBegin() {
    if (CDataMgr* store = Store())
        store->TransactionBegin();
}

void CINmClientImpl::TransactionCommit() {
    if (CDataMgr* store = Store())
        store->TransactionCommit();
}

void CINmClientImpl::SetETag(const std::string& key, const std::string& value) {
    if (CDataMgr* store = Store())
        store->KeyValues().SetETag(key, value);
}

void CINmClientImpl::GetETag(const std::string& key, std::string& value) {
    CDataMgr* store = Store();
    value = store ? store->KeyValues().GetETag(key) : std::string();
}

int CINmClientImpl::SelectForwardTargets(HWND owner, std::shared_ptr<ForwardTargets> targets) {
    return m_forward ? m_forward(owner, std::move(targets)) : 0;
}

// The records are shared, not copied: nobody changes a file record once it is posted.
bool CINmClientImpl::PostListToMainWnd(std::shared_ptr<FileList> files,
                                       std::shared_ptr<ForwardTargets> targets) {
    if (!files)
        return false;
    auto payload = std::make_unique<stModuleFileList>();
    payload->files.assign(files->begin(), files->end());
    if (targets)
        payload->targets = *targets;
    auto notify = NotifyOf(m_core);
    return notify && notify->PostToMainWnd<MSG_MODULE_FORWARDED_FILES>(std::move(payload));
}

bool CINmClientImpl::PostListToMainWnd2(std::shared_ptr<FileList> files) {
    if (!files)
        return false;
    auto notify = NotifyOf(m_core);
    return notify &&
           notify->PostToMainWnd<MSG_MODULE_SHARED_FILES>(
               std::make_unique<std::vector<std::shared_ptr<CFileDetail>>>(files->begin(), files->end()));
}

// --- account module

gloox::ClientBase* CAccountClient::GetJabberClient() { return m_core ? m_core->GetJabberClient() : nullptr; }

int CAccountClient::PostTask(std::function<void(void*)> func, void* data) {
    return m_core ? m_core->PostTask(std::move(func), data) : -1;
}

namespace {
// An account job as an argument of the core's worker pool, which deletes it after the run.
struct AccountJobArgument : CommonData {
    explicit AccountJobArgument(AccountJob* j) : job(j) {}
    std::unique_ptr<AccountJob> job;
};
}  // namespace

void CAccountClient::AddJob(AccountJob* job) {
    std::unique_ptr<AccountJob> owned(job);
    if (!owned || !m_core)
        return;
    const std::string name = owned->name;
    m_core->AddUploadTask(std::make_unique<stUploadTask>(
        [](CommonData* argument) {
            AccountJob* j = static_cast<AccountJobArgument*>(argument)->job.get();
            if (j->callback)
                j->callback(j->argument);
        },
        new AccountJobArgument(owned.release()), name));
}

void CAccountClient::CollectOrgIds(IdNameList& out) {
    if (m_core)
        m_core->OrgCache().CollectOrgIds(out);
}

void CAccountClient::PostToMainWnd(std::unique_ptr<VoiceRecordList> records) {
    if (auto notify = NotifyOf(m_core))
        notify->PostToMainWnd<MSG_CALL_LOG_PAGE>(std::move(records));
}

std::vector<stCallRecord> CallRecordPageOf(const VoiceRecordList& records) {
    std::vector<stCallRecord> page;
    page.reserve(records.size());
    for (const auto& r : records)
        if (r)
            page.push_back({r->tag, r->time, r->duration, r->state ? 1 : 0});
    return page;
}

void CAccountClient::BroadcastVoiceRecords(std::unique_ptr<VoiceRecordList> records) {
    auto notify = NotifyOf(m_core);
    if (notify && records)
        notify->PostCopiesToEnabledWnds<MSG_CALL_RECORDS>(
            std::make_shared<std::vector<stCallRecord>>(CallRecordPageOf(*records)));
}

void CAccountClient::BroadcastA118(bool ok, std::unique_ptr<std::string> description) {
    auto notify = NotifyOf(m_core);
    if (notify && description)
        notify->PostCopiesToEnabledWnds<MSG_SPENDING_ACCOUNT_SET>(*description, ok ? 1 : 0);
}

void CAccountClient::SetPhoneAccount(const stPhoneAccount* account) {
    if (account && m_core)
        m_core->AccountValues().SetPhoneAccount(*account);
}

stPhoneAccount CAccountClient::GetPhoneAccount() {
    return m_core ? m_core->AccountValues().GetPhoneAccount() : stPhoneAccount();
}

std::string CAccountClient::GetAdminOrg() {
    return m_core ? m_core->AccountValues().GetAdminOrg() : std::string();
}

int64_t CAccountClient::GetServerTime64() {
    return m_core ? m_core->AccountValues().GetServerTime64() : static_cast<int64_t>(GetTickCount64());
}

void CAccountClient::AddIqRequestor(const std::string& iqId, HWND hwnd) {
    if (m_core)
        m_core->AddIqRequestor(iqId, hwnd);
}

HWND CAccountClient::TakeIqRequestor(const std::string& iqId) {
    return m_core ? m_core->TakeIqRequestor(iqId) : nullptr;
}

void CAccountClient::PostToMainWndA122(std::unique_ptr<stAccountBalanceItem> balance) {
    if (auto notify = NotifyOf(m_core))
        notify->PostToMainWnd<MSG_SPENDING_ACCOUNT_BALANCES>(std::move(balance));
}
