#include "Logic/OrgCache.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <set>
#include <unordered_map>

#include <gloox/jid.h>

#include "Common/AvatarAttr.h"
#include "Data/DataMgr.h"

struct COrgCache::Cache {
    std::mutex mu;
    std::map<std::string, std::shared_ptr<stMemberSummary>> members;
    std::map<std::string, std::shared_ptr<stMUCRoomInfo>> rooms;
    std::map<std::string, std::shared_ptr<stOrganization>> organizations;
    std::set<std::string> contactIds;
    std::vector<std::shared_ptr<stMemberOrg>> memberships;
    std::vector<std::shared_ptr<stMemberOrg>> ownMemberships;
    std::map<std::string, std::string> orgDisplayNames;
    std::map<std::string, int> deptMemberCounts;
    std::vector<std::shared_ptr<stServiceInfo>> services;
    std::map<std::string, std::shared_ptr<stAdListInfo>> ads;
    std::vector<std::string> requestedContacts;
    std::vector<std::string> invitedContacts;
    std::map<std::string, bool> atAll;
    std::unordered_map<std::string, std::shared_ptr<stSessionCacheInfo>>
        sessions;  // looked up per message of a sync
    std::set<std::string> askedMembers;
    std::set<std::string> notStored;
    bool membersLoaded = false;
    bool administrator = false;
    bool ownCall = false;
    std::vector<std::string> noticeOrgIds;
    COrgCache::MissHandler secretaryMiss;
    COrgCache::MissHandler memberMiss;
    COrgCache::StoredMemberReader storedMember;
};

namespace {

bool IsSchoolType(const std::shared_ptr<stOrganization>& org) {
    return org && (org->typeId == OrgType::School || org->typeId == OrgType::Family);
}

template <typename T>
void ReplaceWithEmpty(std::vector<T>& v) {
    std::vector<T>().swap(v);
}

}  // namespace

COrgCache::COrgCache() : m_cache(std::make_unique<Cache>()) {}

COrgCache::~COrgCache() = default;

void COrgCache::AddMember(const std::shared_ptr<stMemberSummary>& member) {
    if (!member)
        return;
    std::lock_guard lock(C().mu);
    C().members[std::to_string(member->profileid)] = member;
}

void COrgCache::AddMemberUnder(const std::string& key, const std::shared_ptr<stMemberSummary>& member) {
    if (!member || key.empty())
        return;
    std::lock_guard lock(C().mu);
    C().members[key] = member;
}

void COrgCache::AddRoom(const std::shared_ptr<stMUCRoomInfo>& room) {
    if (!room)
        return;
    std::lock_guard lock(C().mu);
    C().rooms[room->jid] = room;
}

void COrgCache::RemoveRoom(const std::string& roomJid) {
    std::lock_guard lock(C().mu);
    C().rooms.erase(roomJid);
}

void COrgCache::AddOrganization(const std::shared_ptr<stOrganization>& org) {
    if (!org)
        return;
    std::lock_guard lock(C().mu);
    C().organizations[std::to_string(org->orgid)] = org;
}

void COrgCache::AddContactId(const std::string& userId) {
    std::lock_guard lock(C().mu);
    C().contactIds.insert(userId);
}

void COrgCache::RemoveContactId(const std::string& userId) {
    std::lock_guard lock(C().mu);
    C().contactIds.erase(userId);
}

void COrgCache::SetMemberships(std::vector<std::shared_ptr<stMemberOrg>> memberships) {
    std::lock_guard lock(C().mu);
    C().memberships = std::move(memberships);
}

void COrgCache::SetOwnMemberships(std::vector<std::shared_ptr<stMemberOrg>> memberships) {
    std::lock_guard lock(C().mu);
    C().ownMemberships = std::move(memberships);
}

std::vector<std::shared_ptr<stMemberOrg>> COrgCache::GetOwnMemberships() {
    std::lock_guard lock(C().mu);
    return C().ownMemberships;
}

void COrgCache::SetOwnCallEnabled(bool enabled) {
    std::lock_guard lock(C().mu);
    C().ownCall = enabled;
}

bool COrgCache::IsOwnCallEnabled() {
    std::lock_guard lock(C().mu);
    return C().ownCall;
}

void COrgCache::SetNoticeOrgIds(std::vector<std::string> orgIds) {
    std::lock_guard lock(C().mu);
    C().noticeOrgIds = std::move(orgIds);
}

std::vector<std::string> COrgCache::GetNoticeOrgIds() {
    std::lock_guard lock(C().mu);
    return C().noticeOrgIds;
}

void COrgCache::SetMembersLoaded(bool loaded) {
    std::lock_guard lock(C().mu);
    C().membersLoaded = loaded;
}

void COrgCache::SetAdministrator(bool admin) {
    std::lock_guard lock(C().mu);
    C().administrator = admin;
}

bool COrgCache::IsAdministrator() {
    std::lock_guard lock(C().mu);
    return C().administrator;
}

void COrgCache::SetCanAtAllInRoom(const std::string& roomJid, bool allowed) {
    std::lock_guard lock(C().mu);
    C().atAll[roomJid] = allowed;
}

void COrgCache::SetAdList(const std::string& location, const std::shared_ptr<stAdListInfo>& list) {
    std::lock_guard lock(C().mu);
    C().ads[location] = list;
}

std::shared_ptr<stAdListInfo> COrgCache::GetAdList(const std::string& location) {
    std::lock_guard lock(C().mu);
    auto it = C().ads.find(location);
    return it == C().ads.end() ? nullptr : it->second;
}

bool COrgCache::AddService(const std::shared_ptr<stServiceInfo>& service) {
    if (!service)
        return false;
    std::lock_guard lock(C().mu);
    for (const auto& s : C().services)
        if (s->serviceID == service->serviceID)
            return false;
    C().services.push_back(service);
    return true;
}

void COrgCache::RemoveService(const std::string& jid) {
    std::lock_guard lock(C().mu);
    std::erase_if(C().services, [&](const auto& s) { return s->serviceID == jid; });
}

void COrgCache::ClearServices() {
    std::lock_guard lock(C().mu);
    ReplaceWithEmpty(C().services);
}

void COrgCache::LoadServices(CDataMgr& store) {
    for (const auto& service : store.Services().GetServiceInfos())
        AddService(service);
}

void COrgCache::LoadAdList(CDataMgr& store, const std::string& location) {
    SetAdList(location, store.Services().GetServiceAds(location));
}

std::vector<std::shared_ptr<stServiceInfo>> COrgCache::GetServices() {
    std::lock_guard lock(C().mu);
    return C().services;
}

std::shared_ptr<stMemberSummary> COrgCache::FindMember(const std::string& key) {
    if (key.empty())
        return nullptr;
    StoredMemberReader read;
    {
        std::lock_guard lock(C().mu);
        auto it = C().members.find(key);
        if (it != C().members.end())
            return it->second;
        if (!C().notStored.count(key))
            read = C().storedMember;
    }
    std::shared_ptr<stMemberSummary> stored = read ? read(key) : nullptr;
    MissHandler ask;
    {
        std::lock_guard lock(C().mu);
        if (stored)
            return C().members.emplace(key, stored).first->second;  // one cached meanwhile stays
        if (read)
            C().notStored.insert(key);
        if (key == kSecretaryJid)
            ask = C().secretaryMiss;
        else if (C().membersLoaded && C().askedMembers.insert(key).second)
            ask = C().memberMiss;
    }
    if (ask)
        ask(key);
    return nullptr;
}

std::shared_ptr<stMemberSummary> COrgCache::FindMemberByIdOrJid(const std::string& idOrJid) {
    if (idOrJid.empty())
        return nullptr;
    gloox::JID jid(idOrJid);
    return FindMember(jid.username().empty() ? idOrJid : jid.username());
}

std::shared_ptr<stMemberSummary> COrgCache::FindMemberByMobile(const std::string& mobile) {
    std::lock_guard lock(C().mu);
    for (const auto& [key, m] : C().members)
        if (m->mobile == mobile)
            return m;
    return nullptr;
}

std::shared_ptr<stMUCRoomInfo> COrgCache::FindRoom(const std::string& roomJid) {
    std::lock_guard lock(C().mu);
    auto it = C().rooms.find(roomJid);
    return it == C().rooms.end() ? nullptr : it->second;
}

std::shared_ptr<stOrganization> COrgCache::FindOrganization(const std::string& orgId) {
    std::lock_guard lock(C().mu);
    auto it = C().organizations.find(orgId);
    return it == C().organizations.end() ? nullptr : it->second;
}

std::shared_ptr<stServiceInfo> COrgCache::FindService(const std::string& jid) {
    std::lock_guard lock(C().mu);
    for (const auto& s : C().services)
        if (s->serviceID == jid)
            return s;
    return nullptr;
}

bool COrgCache::IsContactId(const std::string& userId) {
    std::lock_guard lock(C().mu);
    return C().contactIds.count(userId) != 0;
}

void COrgCache::AddRequestedContact(const std::string& jid) {
    std::lock_guard lock(C().mu);
    auto& v = C().requestedContacts;
    if (std::find(v.begin(), v.end(), jid) == v.end())
        v.push_back(jid);
}

bool COrgCache::IsRequestedContact(const std::string& jid) {
    std::lock_guard lock(C().mu);
    auto& v = C().requestedContacts;
    return std::find(v.begin(), v.end(), jid) != v.end();
}

void COrgCache::RemoveRequestedContact(const std::string& jid) {
    std::lock_guard lock(C().mu);
    auto& v = C().requestedContacts;
    v.erase(std::remove(v.begin(), v.end(), jid), v.end());
}

void COrgCache::AddInvitedContact(const std::string& text) {
    std::lock_guard lock(C().mu);
    auto& v = C().invitedContacts;
    if (std::find(v.begin(), v.end(), text) == v.end())
        v.push_back(text);
}

bool COrgCache::IsInvitedContact(const std::string& text) {
    std::lock_guard lock(C().mu);
    auto& v = C().invitedContacts;
    return std::find(v.begin(), v.end(), text) != v.end();
}

bool COrgCache::CanAtAllInRoom(const std::string& roomJid) {
    std::lock_guard lock(C().mu);
    auto it = C().atAll.find(roomJid);
    return it == C().atAll.end() || it->second;
}

std::shared_ptr<stSessionCacheInfo> COrgCache::GetSessionCacheInfo(const std::string& bareJid) {
    return SessionCacheInfos({&bareJid}, true).front();
}

std::vector<std::shared_ptr<stSessionCacheInfo>> COrgCache::SessionCacheInfos(
    const std::vector<const std::string*>& bareJids, bool make) {
    std::vector<std::shared_ptr<stSessionCacheInfo>> found(bareJids.size());
    std::lock_guard lock(C().mu);
    auto& sessions = C().sessions;
    for (size_t i = 0; i < bareJids.size(); ++i) {
        if (!make) {
            if (auto it = sessions.find(*bareJids[i]); it != sessions.end())
                found[i] = it->second;
            continue;
        }
        auto& entry = sessions[*bareJids[i]];
        if (!entry)
            entry = std::make_shared<stSessionCacheInfo>();
        found[i] = entry;
    }
    return found;
}

std::string COrgCache::GetOrgDisplayName(const std::string& profileId) {
    std::lock_guard lock(C().mu);
    auto it = C().orgDisplayNames.find(profileId);
    return it == C().orgDisplayNames.end() ? std::string() : it->second;
}

void COrgCache::SetDeptMemberCount(const std::string& deptId, int count) {
    std::lock_guard lock(C().mu);
    C().deptMemberCounts[deptId] = count;
}

bool COrgCache::GetDeptMemberCount(const std::string& deptId, int* count) {
    std::lock_guard lock(C().mu);
    auto it = C().deptMemberCounts.find(deptId);
    if (it == C().deptMemberCounts.end())
        return false;
    *count = it->second;
    return true;
}

void COrgCache::SetAvatarFiles(IAvatarFiles* files) { m_avatarFiles.store(files); }

std::string COrgCache::AvatarAttrOf(const stMemberSummary& member, bool faded) {
    stAvatarMember a;
    a.profileId = member.profileid;
    a.jid = member.jid;
    a.avatarUrl = member.avatar;
    a.gender = member.gender;
    a.type = member.type;
    return GetAvatarImageAttr(m_avatarFiles.load(), &a, faded);
}

std::string COrgCache::RoomAvatarAttrOf(const stMUCRoomInfo& room) {
    stAvatarRoom a;
    a.jid = room.jid;
    a.avatarUrl = room.avatar;
    a.type = room.type;
    return GetMucRoomAvatarImageAttr(m_avatarFiles.load(), &a);
}

std::string COrgCache::GetMemberNameAndAvatar(const std::string& key, std::string* avatar, bool faded) {
    const bool secretary = key == kSecretaryJid;
    std::string name = secretary ? kSecretaryName : kDefaultDisplayName;
    std::shared_ptr<stMemberSummary> m = FindMember(key);
    if (m)
        name = m->name;
    if (avatar) {
        if (secretary && (!m || m->avatar.empty())) {
            *avatar = kSecretaryAvatar;
        } else if (m) {
            *avatar = AvatarAttrOf(*m, faded);
        } else {
            *avatar = GetAvatarImageAttr(m_avatarFiles.load(), nullptr, faded);
        }
    }
    return name;
}

std::string COrgCache::GetRoomNameAndAvatar(const std::string& roomJid, std::string* avatar) {
    std::string name = kDefaultDisplayName;
    std::shared_ptr<stMUCRoomInfo> room = FindRoom(roomJid);
    if (room)
        name = room->name;
    if (avatar) {
        if (room) {
            *avatar = RoomAvatarAttrOf(*room);
        } else {
            *avatar = GetMucRoomAvatarImageAttr(m_avatarFiles.load(), nullptr);
        }
    }
    return name;
}

bool COrgCache::HasOrgDisplayNames() {
    std::lock_guard lock(C().mu);
    return !C().orgDisplayNames.empty();
}

void COrgCache::BuildOrgDisplayNames() {
    std::lock_guard lock(C().mu);
    Cache& c = C();
    c.orgDisplayNames.clear();
    std::set<int64_t> own, schools;
    for (const auto& m : c.ownMemberships) {
        own.insert(m->orgid);
        auto it = c.organizations.find(std::to_string(m->orgid));
        if (it != c.organizations.end() && IsSchoolType(it->second))
            schools.insert(m->orgid);
    }
    if (schools.empty())
        return;
    std::erase_if(c.memberships, [&](const auto& m) { return !m || !own.count(m->orgid); });
    std::stable_sort(c.memberships.begin(), c.memberships.end(),
                     [](const auto& a, const auto& b) { return a->profileid < b->profileid; });
    for (size_t i = 0; i < c.memberships.size();) {
        size_t j = i;
        while (j < c.memberships.size() && c.memberships[j]->profileid == c.memberships[i]->profileid)
            ++j;
        const auto& m = c.memberships[i];
        if (j - i == 1 && schools.count(m->orgid) && !m->name.empty() && m->identityname != "老师")
            c.orgDisplayNames[std::to_string(m->profileid)] = m->name;
        i = j;
    }
}

void COrgCache::CollectOrgIds(std::vector<std::pair<std::string, std::string>>& ids) {
    std::lock_guard lock(C().mu);
    for (const auto& m : C().ownMemberships) {
        std::string id = std::to_string(m->orgid);
        auto it = C().organizations.find(id);
        std::shared_ptr<stOrganization> org = it == C().organizations.end() ? nullptr : it->second;
        if (IsSchoolType(org))
            continue;
        ids.emplace_back(org ? org->name : std::string(), id);
    }
    std::stable_sort(ids.begin(), ids.end(), [](const auto& a, const auto& b) {
        return std::strtoll(a.second.c_str(), nullptr, 10) < std::strtoll(b.second.c_str(), nullptr, 10);
    });
}

void COrgCache::Clear() {
    std::lock_guard lock(C().mu);
    Cache& c = C();
    c.members.clear();
    c.rooms.clear();
    c.organizations.clear();
    c.contactIds.clear();
    ReplaceWithEmpty(c.memberships);
    ReplaceWithEmpty(c.ownMemberships);
    c.orgDisplayNames.clear();
    c.deptMemberCounts.clear();
    ReplaceWithEmpty(c.services);
    c.ads.clear();
    ReplaceWithEmpty(c.requestedContacts);
    c.atAll.clear();
    c.askedMembers.clear();
    c.notStored.clear();
    c.membersLoaded = false;
    c.administrator = false;
    c.ownCall = false;
    ReplaceWithEmpty(c.noticeOrgIds);
}

void COrgCache::SetSecretaryMissHandler(MissHandler handler) {
    std::lock_guard lock(C().mu);
    C().secretaryMiss = std::move(handler);
}

void COrgCache::SetMemberMissHandler(MissHandler handler) {
    std::lock_guard lock(C().mu);
    C().memberMiss = std::move(handler);
}

void COrgCache::SetStoredMemberReader(StoredMemberReader reader) {
    std::lock_guard lock(C().mu);
    C().storedMember = std::move(reader);
}
