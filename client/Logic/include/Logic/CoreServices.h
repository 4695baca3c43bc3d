// The client core's side of the services the windows use (Services/*.h): thin adapters over the
// core, its organisation cache and its presence manager. The program makes one CCoreServices once
// the core exists and hands its bundle to the windows it opens.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Services/AccountService.h"
#include "Services/ClientServices.h"
#include "Services/OrgService.h"
#include "Services/PresenceService.h"

class CNimbrelPCClient;
class CPresenceMgr;

class CCoreAccountService : public IAccountService {
public:
    explicit CCoreAccountService(CNimbrelPCClient& core) : m_core(core) {}
    void LoginWithAccount(const std::string& account, const std::string& password, int kind) override;
    bool Login() override;
    bool ApplyLoginServer() override;
    bool IsAccountLoggedIn(const std::string& account) override;

private:
    CNimbrelPCClient& m_core;
};

// Over the organisation cache (COrgCache).
class COrgCacheService : public IOrgService {
public:
    std::string OrgDisplayName(const std::string& profileId) override;
    std::string MemberName(const std::string& key) override;
    std::string MemberAvatarAttr(const stMemberSummary& member, bool faded) override;
    void SetDeptMemberCount(const std::string& deptId, int count) override;
};

// Over the presence manager the source gives at each call (null: nothing is cached).
class CPresenceMgrService : public IPresenceService {
public:
    using Source = std::function<std::shared_ptr<CPresenceMgr>()>;
    explicit CPresenceMgrService(Source source) : m_source(std::move(source)) {}
    bool GetPresence(const std::string& profileId, PresenceMap& out) override;

private:
    Source m_source;
};

// Every service of one core; the core outlives it.
class CCoreServices {
public:
    explicit CCoreServices(CNimbrelPCClient& core);
    CCoreServices(const CCoreServices&) = delete;
    CCoreServices& operator=(const CCoreServices&) = delete;

    const ClientServices& Bundle() const { return m_bundle; }

private:
    CCoreAccountService m_account;
    COrgCacheService m_org;
    CPresenceMgrService m_presence;
    ClientServices m_bundle;
};
