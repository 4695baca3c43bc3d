// The account module's client host: what the client gives the module at construction (its
// CAccountClient). The module owns the object from then on and deletes it with its manager. Called
// from the UI thread, the XMPP receiving thread, the task-queue thread and the worker pool; the host
// makes each operation safe on any of them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tallyra/AccountJob.h"
#include "tallyra/AccountRecords.h"
#include "tallyra/BillRecords.h"
#include "win/WinDef.h"

namespace gloox {
class ClientBase;
}

using IdNameList = std::vector<std::pair<std::string, std::string>>;

// Slots in this order.
class IAccountClient {
public:
    virtual ~IAccountClient() = default;

    // The live XMPP client, for the module's whole life.
    virtual gloox::ClientBase* GetJabberClient() = 0;
    // Runs func(data) on the host's single task-queue thread, in order; func owns data. A task
    // queued before the queue runs is dropped.
    virtual int PostTask(std::function<void(void*)> func, void* data) = 0;
    // Runs the job on a worker-pool thread, then deletes it (and so its argument). Takes the job.
    virtual void AddJob(AccountJob* job) = 0;
    virtual std::string GetAdminOrg() = 0;  // not used by the module
    // Appends (organisation name, organisation id) per organisation of the user.
    virtual void CollectOrgIds(IdNameList& out) = 0;
    // The host's window messages, each payload typed by its row in the host's table and owned by
    // the message from the call on (freed by the host when no window takes it).
    // 0xA116 to the main window: the user's call records.
    virtual void PostToMainWnd(std::unique_ptr<VoiceRecordList> records) = 0;
    // 0xA117 to every registered window: call records of a number (the host's call-record page).
    virtual void BroadcastVoiceRecords(std::unique_ptr<VoiceRecordList> records) = 0;
    // 0xA118 to every registered window, a copy each: whether the spending account was set, and the
    // service's text.
    virtual void BroadcastA118(bool ok, std::unique_ptr<std::string> description) = 0;
    // Copies the record; the caller keeps it.
    virtual void SetPhoneAccount(const stPhoneAccount* account) = 0;
    virtual stPhoneAccount GetPhoneAccount() = 0;
    // The window a request was sent for, under the host's lock.
    virtual void AddIqRequestor(const std::string& iqId, HWND hwnd) = 0;
    virtual HWND TakeIqRequestor(const std::string& iqId) = 0;  // forgets it; null when none
    // 0xA122 to the main window: the current spending account's balances.
    virtual void PostToMainWndA122(std::unique_ptr<stAccountBalanceItem> balance) = 0;
    // The service's time: decimal digits YYYYMMDDhhmmss first.
    virtual int64_t GetServerTime64() = 0;
};
