// A client core that answers from fields the test sets and records what it was asked. While it
// lives it names the account's data folder (SetUserDataAccount), as the real core does.
#pragma once

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "Common/AppFolders.h"
#include "Common/IClientCore.h"

class FakeClientCore : public IClientCore {
public:
    FakeClientCore() { SetUserDataAccount(this); }
    ~FakeClientCore() override { ResetUserDataAccount(this); }

    std::string GetClientJid() override { return jid; }
    std::string GetLoginUserName() override { return loginName; }
    bool GetFileServer(std::string* h, uint16_t* p) override {
        if (host.empty())
            return false;
        *h = host;
        *p = port;
        return true;
    }
    std::string GetSessionString() override { return session; }
    std::string GetLoginPassword() override { return password; }
    std::string GetUserAvatarPath(const std::string& url) override {
        auto it = std::find_if(avatars.begin(), avatars.end(), [&](const auto& a) { return a.first == url; });
        return it == avatars.end() ? std::string() : it->second;
    }
    void DownloadAvatar(const stAvatarRequest& r) override {
        std::lock_guard lock(mutex);
        downloads.push_back(r);
    }
    std::vector<int64_t> CollectDeptIds() override { return orgIds; }
    HWND UploadProgressWindow() override { return nullptr; }
    bool GetPresence(const std::string& id, bool* available) override {
        auto it = presence.find(id);
        if (it == presence.end())
            return false;
        *available = it->second;
        return true;
    }

    std::string jid, loginName, host, session, password;
    uint16_t port = 0;
    std::vector<std::pair<std::string, std::string>> avatars;
    std::vector<int64_t> orgIds;
    std::map<std::string, bool> presence;
    std::mutex mutex;
    std::vector<stAvatarRequest> downloads;
};
