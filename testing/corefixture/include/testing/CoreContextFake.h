// What a manager needs of the client core, without a core: a real store handed in, a notifier
// when one is given, the own account's JID, and nothing else. No connection and no threads:
// PostTask refuses as the core does before its first connect; upload jobs and avatar downloads
// are dropped. For managers made by hand in tests, benchmarks and fuzz targets.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "Common/UploadTask.h"
#include "Logic/CoreContext.h"
#include "Logic/CoreManagers.h"
#include "Logic/AccountValues.h"
#include "Logic/OrgCache.h"

namespace coretest {

class CoreContextFake : public ICoreContext {
public:
    explicit CoreContextFake(CDataMgr& store, std::shared_ptr<CNotifyUI> notify = nullptr,
                             std::string ownJid = std::string())
        : m_store(store), m_notify(std::move(notify)), m_ownJid(std::move(ownJid)) {}

    int PostTask(std::function<void(void*)>, void*) override { return -1; }
    void AddUploadTask(std::unique_ptr<stUploadTask>) override {}
    void AddIqRequestor(const std::string& iqId, HWND hwnd) override {
        std::lock_guard lock(m_mutex);
        m_requestors[iqId] = hwnd;
    }
    HWND TakeIqRequestor(const std::string& iqId) override {
        std::lock_guard lock(m_mutex);
        auto it = m_requestors.find(iqId);
        if (it == m_requestors.end())
            return nullptr;
        HWND hwnd = it->second;
        m_requestors.erase(it);
        return hwnd;
    }
    CGxClient* GetJabberClient() override { return nullptr; }
    bool IsOnline() const override { return false; }
    CDataMgr& Store() override { return m_store; }
    std::shared_ptr<CNotifyUI> Notify() override { return m_notify; }
    COrgCache& OrgCache() override { return m_orgCache; }
    CAccountValues& AccountValues() override { return m_accountValues; }
    CCoreManagers& Managers() override { return m_managers; }
    std::mutex& OwnConnectionUse() override { return m_connectionUse; }
    bool RunImTask(std::function<void()>) override { return false; }
    CLoadServer* GetLoadServer() override { return nullptr; }
    bool ApplyLoginServer() override { return false; }
    void StopServerLookup() override {}
    bool Stopping() const override { return false; }

    std::string GetClientJid() override { return m_ownJid; }
    std::string GetLoginUserName() override { return JidUserPart(m_ownJid); }
    std::string GetLoginPassword() override { return std::string(); }
    std::string GetUserAvatarPath(const std::string&) override { return std::string(); }
    void DownloadAvatar(const stAvatarRequest&) override {}
    bool GetPresence(const std::string&, bool*) override { return false; }
    bool GetFileServer(std::string*, uint16_t*) override { return false; }
    std::string GetSessionString() override { return std::string(); }
    std::vector<int64_t> CollectDeptIds() override { return {}; }
    HWND UploadProgressWindow() override { return nullptr; }

private:
    CDataMgr& m_store;
    std::shared_ptr<CNotifyUI> m_notify;
    std::string m_ownJid;
    COrgCache m_orgCache;
    CAccountValues m_accountValues;
    CCoreManagers m_managers;
    std::mutex m_mutex;
    std::map<std::string, HWND> m_requestors;
    std::mutex m_connectionUse;
};

}  // namespace coretest
