// Fakes of the client's services (client/Services) for window and window-logic tests: they answer
// from fields the test sets and record what they were asked.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "Records/MemberRecords.h"
#include "Services/AccountService.h"
#include "Services/ClientServices.h"
#include "Services/OrgService.h"
#include "Services/PresenceService.h"

class FakeAccountService : public IAccountService {
public:
    void LoginWithAccount(const std::string& account, const std::string& password, int kind) override {
        logins.emplace_back(account, password, kind);
    }
    bool Login() override {
        ++relogins;
        return loginStarts;
    }
    bool ApplyLoginServer() override {
        ++lookups;
        return lookupStarts;
    }
    bool IsAccountLoggedIn(const std::string& account) override { return loggedIn.count(account) > 0; }

    bool loginStarts = true, lookupStarts = true;
    std::map<std::string, bool> loggedIn;
    std::vector<std::tuple<std::string, std::string, int>> logins;
    int relogins = 0, lookups = 0;
};

class FakeOrgService : public IOrgService {
public:
    std::string OrgDisplayName(const std::string& profileId) override { return Find(orgNames, profileId); }
    std::string MemberName(const std::string& key) override { return Find(names, key); }
    std::string MemberAvatarAttr(const stMemberSummary& member, bool faded) override {
        return Find(avatars, std::to_string(member.profileid)) + (faded ? " faded" : "");
    }
    void SetDeptMemberCount(const std::string& deptId, int count) override { deptCounts[deptId] = count; }

    std::map<std::string, std::string> orgNames, names, avatars;
    std::map<std::string, int> deptCounts;

private:
    static std::string Find(const std::map<std::string, std::string>& m, const std::string& key) {
        auto it = m.find(key);
        return it == m.end() ? std::string() : it->second;
    }
};

class FakePresenceService : public IPresenceService {
public:
    bool GetPresence(const std::string& profileId, PresenceMap& out) override {
        std::lock_guard lock(mutex);
        auto it = presences.find(profileId);
        if (it == presences.end())
            return false;
        out = it->second;
        return true;
    }
    void Set(const std::string& profileId, PresenceMap presence) {
        std::lock_guard lock(mutex);
        presences[profileId] = std::move(presence);
    }

private:
    std::mutex mutex;
    std::map<std::string, PresenceMap> presences;
};

// Every fake, bundled as a window is handed the services.
struct FakeServices {
    FakeAccountService account;
    FakeOrgService org;
    FakePresenceService presence;
    ClientServices Bundle() { return {.account = &account, .org = &org, .presence = &presence}; }
};
