// The host interfaces the modules running inside the client call, and the client's facades that
// implement them. The facades hold no state: each operation forwards to the client core, the
// organisation cache, the local store or the window notifier, on the caller's thread (the modules'
// worker and UI threads, the meeting core's thread). The meeting core's IClient is implemented by
// the XMPP client (Logic/xmpp/IClient.h).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Records/CallRecords.h"
#include "Records/MessageStruct.h"
#include "Records/OrgRecords.h"
#include "folvane/INmClient.h"
#include "tallyra/IAccountClient.h"
#include "tallyra/IAccountDatabase.h"
#include "win/WinDef.h"

class CDataMgr;
class CGxClient;
class ICoreContext;
struct stUploadTask;

using DepartmentList = std::vector<std::shared_ptr<stDepartment>>;

// The document module's host (INmClient) is declared by the module, folvane/INmClient.h.

// The account module's hosts (IAccountClient, IAccountDatabase) are declared by the module,
// tallyra/IAccountClient.h and tallyra/IAccountDatabase.h.

// The facades answer for the core given (not owned); without one they give empty answers.
class CINmClientImpl : public INmClient {
public:
    // Opens the contact selector for forwarding and fills the targets (the window layer's).
    using ForwardHandler = std::function<int(HWND, std::shared_ptr<ForwardTargets>)>;
    explicit CINmClientImpl(ICoreContext* core = nullptr, ForwardHandler forward = {})
        : m_core(core), m_forward(std::move(forward)) {}

    std::string GetLoginName() override { return GetUserId(); }
    std::string GetAuthString() override;
    std::string GetUserNameOfJid(const std::string& jid) override;
    std::string GetUserId() override;
    std::string GetDisplayName(const std::string& jid) override;
    std::string GetFileServerUrl() override;
    std::string GetFileRecvDir() override;
    void RequestDeptRoot(HWND hwnd) override;
    void GetOrgList(IdNameList& out) override;
    // While the window handles a 0x9026: takes the department list it carried.
    void GetOrgRights(IdNameList& out, WPARAM wParam, LPARAM lParam) override;
    sql::Database* GetDatabase() override;
    void TransactionBegin() override;
    void TransactionCommit() override;
    void SetETag(const std::string& key, const std::string& value) override;
    void GetETag(const std::string& key, std::string& value) override;
    int SelectForwardTargets(HWND owner, std::shared_ptr<ForwardTargets> targets) override;
    bool PostListToMainWnd(std::shared_ptr<FileList> files, std::shared_ptr<ForwardTargets> targets) override;
    bool PostListToMainWnd2(std::shared_ptr<FileList> files) override;

private:
    CDataMgr* Store();

    ICoreContext* m_core;
    const ForwardHandler m_forward;  // empty: no selector, nothing is forwarded
};

class CAccountDatabase : public IAccountDatabase {
public:
    explicit CAccountDatabase(ICoreContext* core = nullptr) : m_impl(core) {}
    sql::Database* GetDatabase() override { return m_impl.GetDatabase(); }
    void TransactionBegin() override { m_impl.TransactionBegin(); }
    void TransactionCommit() override { m_impl.TransactionCommit(); }
    void SetETag(const std::string& key, const std::string& value) override { m_impl.SetETag(key, value); }
    void GetETag(const std::string& key, std::string& value) override { m_impl.GetETag(key, value); }

private:
    CINmClientImpl m_impl;
};

// The account module's call records as the call-record popups' page: each record's paging tag is
// its id, "state" marks an incoming call.
std::vector<stCallRecord> CallRecordPageOf(const VoiceRecordList& records);

class CAccountClient : public IAccountClient {
public:
    explicit CAccountClient(ICoreContext* core = nullptr) : m_core(core) {}
    gloox::ClientBase* GetJabberClient() override;
    int PostTask(std::function<void(void*)> func, void* data) override;
    // On the core's worker pool (the upload workers).
    void AddJob(AccountJob* job) override;
    std::string GetAdminOrg() override;
    void CollectOrgIds(IdNameList& out) override;
    void PostToMainWnd(std::unique_ptr<VoiceRecordList> records) override;
    // The call records of a number as the call-record popups' page (MSG_CALL_RECORDS, CallRecordPageOf).
    void BroadcastVoiceRecords(std::unique_ptr<VoiceRecordList> records) override;
    void BroadcastA118(bool ok, std::unique_ptr<std::string> description) override;
    void SetPhoneAccount(const stPhoneAccount* account) override;
    stPhoneAccount GetPhoneAccount() override;
    void AddIqRequestor(const std::string& iqId, HWND hwnd) override;
    HWND TakeIqRequestor(const std::string& iqId) override;
    void PostToMainWndA122(std::unique_ptr<stAccountBalanceItem> balance) override;
    int64_t GetServerTime64() override;

private:
    ICoreContext* m_core;
};
