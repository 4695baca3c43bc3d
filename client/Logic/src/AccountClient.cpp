#include "Logic/HostFacades.h"

#include "Common/EasyThreadPoolMgr.h"
#include "Common/NotifyUI.h"
#include "Common/UploadTask.h"
#include "Logic/AccountValues.h"
#include "Logic/CoreContext.h"
#include "Logic/OrgCache.h"
#include "Logic/xmpp/GxClient.h"
#include "Services/AccountModulePayloads.h"
#include "tallyra/services/AccountMessages.h"
#include "win/Time.h"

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
