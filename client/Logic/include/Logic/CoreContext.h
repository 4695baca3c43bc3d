// What a manager needs of the client core: its queues, the XMPP client it sends on, the window that
// asked for each request, the store and the window notifier, and the own account (IClientCore).
// The core implements it and hands it to the managers it makes. Any thread unless a call says
// otherwise.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "Common/IClientCore.h"
#include "win/WinDef.h"

class CDataMgr;
class CGxClient;
class CLoadServer;
class CCoreManagers;
class CNotifyUI;
class CAccountValues;
class COrgCache;
struct stUploadTask;

class ICoreContext : public IClientCore {
public:
    // Queues a task on "sendThread"; -1 when that thread does not exist (before the first connect
    // and after a logout). The task owns its argument.
    virtual int PostTask(std::function<void(void*)> func, void* arg) = 0;
    // Queues a job on the upload worker.
    virtual void AddUploadTask(std::unique_ptr<stUploadTask> job) = 0;
    // The window that asked, by the request's IQ id (taken once).
    virtual void AddIqRequestor(const std::string& iqId, HWND hwnd) = 0;
    virtual HWND TakeIqRequestor(const std::string& iqId) = 0;
    virtual CGxClient* GetJabberClient() = 0;
    virtual bool IsOnline() const = 0;
    virtual CDataMgr& Store() = 0;
    virtual std::shared_ptr<CNotifyUI> Notify() = 0;
    // The signed-in account's organisation cache, the core's own.
    virtual COrgCache& OrgCache() = 0;
    // The signed-in account's own values (own profile, paying account, service time).
    virtual CAccountValues& AccountValues() = 0;
    // The managers, which hand work to each other.
    virtual CCoreManagers& Managers() = 0;

    // Exchanges before login that connect the client on a thread of their own hold this from their
    // connect to their disconnect: one at a time.
    virtual std::mutex& OwnConnectionUse() = 0;
    // Queues a task on "Veltis_IM" (after a running receive loop ends).
    virtual bool RunImTask(std::function<void()> task) = 0;
    virtual CLoadServer* GetLoadServer() = 0;
    // Puts the login server the lookup found on the connection, as before every connect; false
    // while none is known (the lookup then starts again).
    virtual bool ApplyLoginServer() = 0;
    virtual void StopServerLookup() = 0;
    virtual bool Stopping() const = 0;
};

// The notifier of a core; null for no core (nothing is posted then).
inline std::shared_ptr<CNotifyUI> NotifyOf(ICoreContext* core) { return core ? core->Notify() : nullptr; }
