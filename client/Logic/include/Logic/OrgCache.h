// A client core's in-memory cache of organisation data for its signed-in account, and the display
// names and avatars the windows show for members and rooms. Each core keeps its own. Every
// operation may be called from any thread: the containers sit behind one lock, and records go out
// as shared pointers (the records themselves are not changed once cached).
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Records/MemberRecords.h"
#include "Records/OrgRecords.h"
#include "Records/RoomRecords.h"
#include "Records/ServiceRecords.h"
#include "Services/OrgService.h"

class CDataMgr;
class IAvatarFiles;

struct stSessionCacheInfo {
    std::atomic<int64_t> maxsequence{0};
    std::atomic<int32_t> status{0};
};

class COrgCache {
public:
    static constexpr char kSecretaryJid[] = "sec.z";
    static constexpr char kSecretaryName[] = "Veltis小助手";
    static constexpr char kSecretaryAvatar[] = "file='icon_sec.png'";
    static constexpr const auto& kDefaultDisplayName = IOrgService::kDefaultDisplayName;

    COrgCache();
    ~COrgCache();
    COrgCache(const COrgCache&) = delete;
    COrgCache& operator=(const COrgCache&) = delete;

    // Writers.
    void AddMember(const std::shared_ptr<stMemberSummary>& member);
    // Caches the member under another key than its profile id ("sec.z").
    void AddMemberUnder(const std::string& key, const std::shared_ptr<stMemberSummary>& member);
    void AddRoom(const std::shared_ptr<stMUCRoomInfo>& room);
    void RemoveRoom(const std::string& roomJid);
    void AddOrganization(const std::shared_ptr<stOrganization>& org);
    void AddContactId(const std::string& userId);
    void RemoveContactId(const std::string& userId);
    void SetMemberships(std::vector<std::shared_ptr<stMemberOrg>> memberships);
    void SetOwnMemberships(std::vector<std::shared_ptr<stMemberOrg>> memberships);
    std::vector<std::shared_ptr<stMemberOrg>> GetOwnMemberships();
    // Whether one of the own memberships enables calls, and the organisations (decimal ids) whose
    // notices the account receives; both follow the own memberships.
    void SetOwnCallEnabled(bool enabled);
    bool IsOwnCallEnabled();
    void SetNoticeOrgIds(std::vector<std::string> orgIds);
    std::vector<std::string> GetNoticeOrgIds();
    void SetMembersLoaded(bool loaded);
    void SetAdministrator(bool admin);
    bool IsAdministrator();
    void SetCanAtAllInRoom(const std::string& roomJid, bool allowed);
    void SetAdList(const std::string& location, const std::shared_ptr<stAdListInfo>& list);
    std::shared_ptr<stAdListInfo> GetAdList(const std::string& location);

    // The service list: adds the service unless one with the same JID is listed.
    bool AddService(const std::shared_ptr<stServiceInfo>& service);
    void RemoveService(const std::string& jid);
    void ClearServices();
    std::vector<std::shared_ptr<stServiceInfo>> GetServices();

    // Pulled from the store: its services join the list (a service already listed stays as it is),
    // and the ad list of the location replaces the cached one.
    void LoadServices(CDataMgr& store);
    void LoadAdList(CDataMgr& store, const std::string& location);

    // Lookups.
    std::shared_ptr<stMemberSummary> FindMember(const std::string& key);
    // By id or JID (the user part; a bare id is a user of the service domain).
    std::shared_ptr<stMemberSummary> FindMemberByIdOrJid(const std::string& idOrJid);
    std::shared_ptr<stMemberSummary> FindMemberByMobile(const std::string& mobile);
    std::shared_ptr<stMUCRoomInfo> FindRoom(const std::string& roomJid);
    std::shared_ptr<stOrganization> FindOrganization(const std::string& orgId);
    std::shared_ptr<stServiceInfo> FindService(const std::string& jid);
    bool IsContactId(const std::string& userId);
    void AddRequestedContact(const std::string& jid);
    bool IsRequestedContact(const std::string& jid);
    void RemoveRequestedContact(const std::string& jid);
    void AddInvitedContact(const std::string& text);
    bool IsInvitedContact(const std::string& text);
    bool CanAtAllInRoom(const std::string& roomJid);
    std::shared_ptr<stSessionCacheInfo> GetSessionCacheInfo(const std::string& bareJid);
    // GetSessionCacheInfo of each JID under one hold of the cache; without `make`, null where none
    // is kept (a new entry would hold nothing).
    std::vector<std::shared_ptr<stSessionCacheInfo>> SessionCacheInfos(
        const std::vector<const std::string*>& bareJids, bool make);
    // The name stored by BuildOrgDisplayNames for the profile, "" when none.
    std::string GetOrgDisplayName(const std::string& profileId);

    // Where the avatar attributes below find pictures and presences (null: nowhere); the client
    // core hands its own. Not owned.
    void SetAvatarFiles(IAvatarFiles* files);
    // The skin's image attribute of the member's avatar (faded while the member is not available).
    std::string AvatarAttrOf(const stMemberSummary& member, bool faded);
    std::string RoomAvatarAttrOf(const stMUCRoomInfo& room);
    // Display name; fills *avatar with the skin's image attribute when avatar is not null.
    std::string GetMemberNameAndAvatar(const std::string& key, std::string* avatar, bool faded);
    std::string GetRoomNameAndAvatar(const std::string& roomJid, std::string* avatar);

    void BuildOrgDisplayNames();
    bool HasOrgDisplayNames();
    // The member count a department row shows (department id in decimal; negative: none given).
    void SetDeptMemberCount(const std::string& deptId, int count);
    bool GetDeptMemberCount(const std::string& deptId, int* count);
    // (organisation name, id) of the own memberships whose organisation is not of type 1 or 2,
    // ordered by the id's value.
    void CollectOrgIds(std::vector<std::pair<std::string, std::string>>& ids);

    // Empties what belongs to the account; the invited contacts and the session cache stay.
    void Clear();

    // Who is asked when a lookup misses: the secretary's configuration for "sec.z", a member's
    // summary (once per key) after the member list is loaded. Called on the looking-up thread,
    // outside the cache's lock.
    using MissHandler = std::function<void(const std::string& key)>;
    void SetSecretaryMissHandler(MissHandler handler);
    void SetMemberMissHandler(MissHandler handler);

    // Where a lookup that misses looks first: the member as the signed-in account's store holds it
    // (null when not stored), so a sign-in after a sign-out names the members it knew. A key the
    // store lacks is not read again until Clear. The client core sets it for its life (null:
    // nowhere). Called on the looking-up thread, outside the cache's lock.
    using StoredMemberReader = std::function<std::shared_ptr<stMemberSummary>(const std::string& key)>;
    void SetStoredMemberReader(StoredMemberReader reader);

private:
    struct Cache;
    Cache& C() const { return *m_cache; }

    std::unique_ptr<Cache> m_cache;
    std::atomic<IAvatarFiles*> m_avatarFiles{nullptr};
};
