// The organisation and its members as the windows show them: names and avatars of members, the
// cached members, rooms and service accounts, and the member counts of departments. UI thread.
#pragma once

#include <memory>
#include <string>

#include <vector>

#include "Records/AvatarRecords.h"
#include "Records/MemberRecords.h"
#include "Records/OrgRecords.h"
#include "Records/OrgServiceRecords.h"
#include "Records/RoomRecords.h"
#include "Records/ServiceRecords.h"
#include "win/WinDef.h"

class IOrgService {
public:
    // The name shown while a member's name is not known yet.
    static constexpr char kDefaultDisplayName[] = "名称加载中...";
    // The assistant account's JID.
    static constexpr char kAssistantJid[] = "sec.z";

    virtual ~IOrgService() = default;
    // The name the member carries in the organisation (profile id in decimal), "" when none.
    virtual std::string OrgDisplayName(const std::string& profileId) = 0;
    // The display name of a member (profile id, or the user part of its JID).
    virtual std::string MemberName(const std::string& key) = 0;
    // The display name of a member and, when avatar is not null, the skin's image attribute of its
    // avatar (faded while the member is not available).
    virtual std::string MemberNameAndAvatar(const std::string& key, std::string* avatar, bool faded) = 0;
    // The skin's image attribute of the member's avatar (faded while the member is not available).
    virtual std::string MemberAvatarAttr(const stMemberSummary& member, bool faded) = 0;
    // Caches the member (a profile that arrived), replacing what was cached of it.
    virtual void AddMember(const std::shared_ptr<stMemberSummary>& member) = 0;
    // The skin's image attribute of the room's avatar (its JID, picture address and kind).
    virtual std::string RoomAvatarAttr(const stMUCRoomInfo& room) = 0;
    // The member count a department row shows (department id in decimal; negative: none given).
    virtual void SetDeptMemberCount(const std::string& deptId, int count) = 0;
    // The cached member (profile id or user part of its JID), room (JID) and service account
    // (JID); null when not cached.
    virtual std::shared_ptr<stMemberSummary> FindMember(const std::string& key) = 0;
    virtual std::shared_ptr<stMUCRoomInfo> FindRoom(const std::string& roomJid) = 0;
    virtual std::shared_ptr<stServiceInfo> FindService(const std::string& jid) = 0;
    // Whether the signed-in account may mention everybody in the room.
    virtual bool CanAtAllInRoom(const std::string& roomJid) = 0;
    // Asks the service for a member's profile; the answer is posted to the window.
    virtual void QueryProfile(const std::string& profileId, HWND hwnd) = 0;
    // Asks the service for the signed-in account's own summary; the answer goes to the main window
    // (0x9028), and first the stored one when there is one.
    virtual void QueryOwnSummary() {}
    // Empties what the cache holds of the signed-in account (after a sign-out).
    virtual void ClearCache() = 0;
    // Whether the member (user part of the JID) is among the signed-in account's contacts.
    virtual bool IsContactId(const std::string& userId) = 0;
    // Asks whether the signed-in account and the member share an organisation; the answer arrives at
    // requester as MSG_SAME_ORG_RESULT with wParam 1 or 0.
    virtual void IsInSameOrgAsync(const std::string& memberId, HWND requester) = 0;

    // The organisation page's requests; each answer goes to hwnd: the root departments of the
    // account's organisations (0x9026, first the stored rows), all members of one department
    // (0x9027), an organisation's record (0xA007, first the stored one), the login status (0xA064)
    // and the account's own full profile (0xA006 with lParam 1).
    virtual void GetDeptRootAsync(HWND /*hwnd*/) {}
    virtual void GetDeptMembersAsync(HWND /*hwnd*/, const std::string& /*deptId*/,
                                     const std::string& /*rootType*/) {}
    virtual void GetOrgAsync(HWND /*hwnd*/, const std::string& /*orgId*/) {}
    virtual void GetLoginStatusAsync(HWND /*hwnd*/) {}
    virtual void GetOwnProfileAsync(HWND /*hwnd*/) {}
    // A member's full profile (0xA006 with lParam 0 to hwnd; the stored one first).
    virtual void GetMemberProfileAsync(HWND /*hwnd*/, const std::string& /*profileId*/) {}
    // The full profile of the user of a mobile number (0xA006 with lParam 0 to hwnd).
    virtual void GetMemberProfileByMobileAsync(HWND /*hwnd*/, const std::string& /*mobile*/) {}
    // Asks again for the account's own summary, untagged (0x9028 to the main window).
    virtual void RefreshOwnSummary() {}
    // The account's administrator rights in its organisations.
    virtual void GetOrgAdminByProfile() {}
    // A member row of the kind the tree marks with tag 3 was chosen: the account binds that member
    // (profile id in decimal) as its "big" profile with the organisation service; no answer.
    virtual void BindBig(const std::string& /*profileId*/) {}
    // Reads every member profile the store holds; the list reaches the main window (0x9005).
    virtual void LoadStoredMembersAsync() {}
    // The stored members are cached: from now on a member the cache misses is asked of the service.
    virtual void SetMembersLoaded() {}
    // Whether the organisations' display names of members have been built (BuildDeptTree).
    virtual bool HasOrgDisplayNames() { return false; }
    // The cached organisation record (decimal id); null when not cached.
    virtual std::shared_ptr<stOrganization> FindOrg(const std::string& /*orgId*/) { return nullptr; }
    // Caches the organisation record (an answer that arrived).
    virtual void AddOrg(const std::shared_ptr<stOrganization>& /*org*/) {}
    // The account's own memberships, whether one of them enables calls, and the organisations
    // (decimal ids, in membership order) whose notices it receives.
    virtual void SetOwnMemberships(const std::vector<std::shared_ptr<stMemberOrg>>& /*list*/,
                                   bool /*callEnabled*/, const std::vector<std::string>& /*noticeOrgIds*/) {}
    virtual std::vector<std::shared_ptr<stMemberOrg>> OwnMemberships() { return {}; }
    virtual bool OwnCallEnabled() { return false; }
    virtual std::vector<std::string> GetNoticeOrgIds() { return {}; }
    // Every organisation is known: the cache rebuilds its department lists and display names.
    virtual void BuildDeptTree() {}
    // The JIDs to which a friend request went out.
    virtual bool IsFriendRequested(const std::string& /*bareJid*/) { return false; }

    // The organisation manager's and the join windows' requests. A page of 10 organisations whose
    // names hold the keyword, from index page * 10 (0xA029 to every enabled window); an application
    // to join (with a code: joined at once, 0xA034; without: applied, 0xA067, carrying the
    // application id); an application withdrawn ("cancel-member-apply") or deleted
    // ("remove-member-apply"); leaving through the membership (0xA036); an organisation's summary
    // (0xA039 to hwnd); the account's applications (0xA065 to every enabled window).
    virtual void SearchOrgSummaryAsync(const std::string& /*keyword*/, int /*page*/) {}
    virtual void AddMemberAsync(const stOrgApplyInfo& /*application*/) {}
    virtual void RemoveMemberApply(const std::string& /*applyId*/, const std::string& /*operation*/) {}
    virtual void RemoveMemberAsync(const std::string& /*memberId*/) {}
    virtual void GetOrgSummaryAsync(HWND /*hwnd*/, const std::string& /*orgId*/) {}
    virtual void GetMemberApplyInfoAsync() {}
    // A new organisation administered by the account (0xA031 to every enabled window, wParam 1 when
    // it was made).
    virtual void CreateOrgAsync(const stOrgCreatInfo& /*org*/) {}
    // Whether a mobile number belongs to a user (0xA032 to hwnd, wParam 1 when it does).
    virtual void LookUpMobile(const std::string& /*mobile*/, HWND /*hwnd*/) {}
    // The account's stored friends.
    virtual std::vector<std::shared_ptr<stFriendInfo>> StoredFriends() { return {}; }
    // The member count of the department (decimal id) the cache holds; false when none.
    virtual bool GetDeptMemberCount(const std::string& /*deptId*/, int* /*count*/) { return false; }
    // The stored root departments of every organisation (parent id 0).
    virtual std::vector<std::shared_ptr<stDepartment>> RootDepartments() { return {}; }
    // Asks for the assistant account's record (0xA087 to hwnd).
    virtual void GetAssistantAsync(HWND /*hwnd*/) {}
    // Caches the assistant account's record (under kAssistantJid).
    virtual void SetAssistant(const std::shared_ptr<stMemberSummary>& /*member*/) {}
};

// The organisation's and members' windows another window opens; the program's window factory makes
// them. UI thread.
class IOrgOpeners {
public:
    virtual ~IOrgOpeners() = default;
    // The organisation manager ("组织管理", one at most: an open one comes forward) over parent; the
    // "+" menu's create and join rows open it too.
    virtual void ShowOrgMgrWnd(HWND parent) = 0;
    // The card of a member: id a profile id (the user part of his JID), or a mobile number when
    // byProfileId is false.
    virtual void ShowMemberCard(const std::string& id, bool byProfileId) = 0;
    // The complete-profile window ("完善资料"), modal over parent; returns when it closes. Its request's
    // success reaches the main window as 0xA030.
    virtual void ShowCompleteProfileWnd(HWND parent) = 0;
    // The avatar chooser ("选择头像") of the own account (kind AvatarKeeper::User) or of a room
    // (AvatarKeeper::Room, target its identifier); one per target, an open one comes to the front.
    virtual void ShowSelDeftAvaWnd(int kind, const std::string& target, HWND parent) = 0;
};
