// Fakes of the client's services (client/Services) for window and window-logic tests: they answer
// from fields the test sets and record what they were asked.
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "Codec/BodyCodec.h"
#include "Common/DownloadData.h"
#include "Records/MemberRecords.h"
#include "Services/AccountService.h"
#include "Services/CallService.h"
#include "Services/ChatService.h"
#include "Services/ClientServices.h"
#include "Services/ContactService.h"
#include "Services/DocumentsService.h"
#include "Services/FileService.h"
#include "Services/LiveClassService.h"
#include "Services/MeetingService.h"
#include "Services/MomentsService.h"
#include "Services/NoticeService.h"
#include "Services/OrgService.h"
#include "Services/PhoneBindingService.h"
#include "Services/PresenceService.h"
#include "Services/RoomService.h"
#include "Services/SearchService.h"
#include "Services/ServiceAccountService.h"
#include "Services/SessionService.h"

// Commands are counted or listed and questions are answered from the public fields. The two sides
// are mostly separate: signing in does not set online or loggedIn, and Logout does not clear them,
// so a test sets the state it wants the code to see.
class FakeAccountService : public IAccountService {
public:
    void LoginWithAccount(const std::string& account, const std::string& password, int kind) override {
        logins.emplace_back(account, password, kind);
    }
    // The attempt is counted before the answer is given, so one refused through loginStarts =
    // false still shows in relogins. ApplyLoginServer treats lookups and lookupStarts the same
    // way.
    bool Login() override {
        ++relogins;
        return loginStarts;
    }
    bool ApplyLoginServer() override {
        ++lookups;
        return lookupStarts;
    }
    // Having a key in loggedIn is what decides; the mapped value is not read. A test signs an
    // account out by erasing its entry.
    bool IsAccountLoggedIn(const std::string& account) override { return loggedIn.count(account) > 0; }
    std::string OwnJid() override { return ownJid; }
    std::string LoginUserName() override { return loginName; }
    // Writes the field that LoginUserName reads, so a name set by the code under test comes back
    // from the next question, and a test can preset it directly.
    void SetLoginUser(const std::string& userName) override { loginName = userName; }
    void Logout() override { ++logouts; }
    void UnregisterHandlers() override { ++unregisters; }
    bool IsOnline() override { return online; }
    void PingServer() override { ++pings; }
    void SetOwnPresence(int status) override { presences.push_back(status); }
    void CheckForUpgrade() override { ++upgradeChecks; }
    // The handle is kept but nothing is posted to it; a test that needs the server time to arrive
    // has to deliver it to the window itself.
    void QueryServerTime(HWND requester) override { timeRequesters.push_back(requester); }
    void LoginMeetingCore(const std::string& name) override { meetingLogins.push_back(name); }

    std::vector<std::string> meetingLogins;
    bool IsGuest() override { return guest; }
    // The purpose is written before the number, the reverse of the parameters: mobile "139" with
    // purpose "reset" is recorded as "lookup reset 139".
    void LookUpNumber(const std::string& mobile, const std::string& purpose) override {
        requests.push_back("lookup " + purpose + " " + mobile);
    }
    void SendVerifyCode(const std::string& mobile) override { requests.push_back("code " + mobile); }
    void ConfirmVerifyCode(const std::string& mobile, const std::string& code) override {
        requests.push_back("confirm " + mobile + " " + code);
    }
    void CreateAccount(const std::string& mobile, const std::string& code,
                       const std::string& password) override {
        requests.push_back("create " + mobile + " " + code + " " + password);
    }
    void ResetPassword(const std::string& userName, const std::string& password) override {
        requests.push_back("reset " + userName + " " + password);
    }

    // Unless a test changes them, sign-in and server lookup start successfully while the user is
    // offline and not a guest.
    bool loginStarts = true, lookupStarts = true, online = false, guest = false;
    std::vector<std::string> requests;  // the requests before the sign-in, in order
    std::map<std::string, bool> loggedIn;
    std::vector<std::tuple<std::string, std::string, int>> logins;
    int relogins = 0, lookups = 0, logouts = 0, unregisters = 0, pings = 0, upgradeChecks = 0;
    std::string ownJid, loginName;
    std::vector<int> presences;
    std::vector<HWND> timeRequesters;
};

// Records the numbers called (accepted while callAccepted), the cancels and the call-record
// requests: "log <tag>", "details <number> <tag>".
class FakeCallService : public ICallService {
public:
    // The number is recorded before the answer, so a refused call is found in calls too. The
    // window is not kept.
    bool CallPhone(HWND, const std::string& calledNumber) override {
        calls.push_back(calledNumber);
        return callAccepted;
    }
    void CancelCall(HWND, const std::string& callId) override { cancels.push_back(callId); }
    // Shares asked with QueryCallDetails, so a test can check the order between the two kinds of
    // request.
    void QueryCallLog(const std::string& tag) override { asked.push_back("log " + tag); }
    void QueryCallDetails(const std::string& number, const std::string& tag) override {
        asked.push_back("details " + number + " " + tag);
    }
    std::vector<std::string> calls, cancels, asked;
    bool callAccepted = true;
};

// Records each request with its outcome's callback; the test answers with Answer.
class FakePhoneBindingService : public IPhoneBindingService {
public:
    // One request still open. Keeping done with it lets the test choose when the outcome arrives,
    // for instance after the window has moved on to another step.
    struct Call {
        std::string request;  // "code 139...", "confirm 139... 1234", "bind <profile> 139..."
        HWND wnd = nullptr;
        PhoneBindDone done;
    };
    // The result says whether the request was taken, not how it ended; the outcome comes through
    // done when the test answers.
    bool GetCode(HWND wnd, const std::string& mobile, PhoneBindDone done) override {
        return Record("code " + mobile, wnd, std::move(done));
    }
    bool ConfirmCode(HWND wnd, const std::string& mobile, const std::string& code,
                     PhoneBindDone done) override {
        return Record("confirm " + mobile + " " + code, wnd, std::move(done));
    }
    bool Bind(HWND wnd, const std::string& profileId, const std::string& mobile,
              PhoneBindDone done) override {
        return Record("bind " + profileId + " " + mobile, wnd, std::move(done));
    }
    // Gives the request texts without their callbacks, as callbacks cannot be compared and a test
    // wants to match a plain list of strings.
    std::vector<std::string> Requests() const {
        std::vector<std::string> out;
        for (const Call& c : calls)
            out.push_back(c.request);
        return out;
    }
    // Answers the last request.
    void Answer(const stPhoneBindReply& reply) { calls.back().done(reply); }

    // While set, Record returns false before storing anything: the refused request does not appear
    // in Requests and its callback is dropped uncalled.
    bool refuse = false;
    // Answer calls the callback of the last entry and leaves the entry here. It therefore needs at
    // least one recorded request, and answering twice without a new request runs the same callback
    // twice.
    std::vector<Call> calls;

private:
    bool Record(std::string request, HWND wnd, PhoneBindDone done) {
        if (refuse)
            return false;
        calls.push_back({std::move(request), wnd, std::move(done)});
        return true;
    }
};

// Lookups answer from the maps a test fills, while the asynchronous requests just add a line to a
// list and send nothing to the window. A few setters feed the matching lookups: AddMember serves
// FindMember, AddOrg serves FindOrg, SetDeptMemberCount serves GetDeptMemberCount and
// SetOwnMemberships serves the three questions about the user's own organisations.
class FakeOrgService : public IOrgService {
public:
    std::string OrgDisplayName(const std::string& profileId) override { return Find(orgNames, profileId); }
    // The key is the decimal text of the id, so a member with profileid 42 is found as "42". A
    // null member is ignored and a second one with the same id replaces the first.
    void AddMember(const std::shared_ptr<stMemberSummary>& member) override {
        if (member)
            members[std::to_string(member->profileid)] = member;
    }
    std::string MemberName(const std::string& key) override { return Find(names, key); }
    // The avatar pointer may be null when just the name is wanted. Fading appends a word to the
    // stored text: "a.png" becomes "a.png faded", and a key without an avatar still yields "
    // faded".
    std::string MemberNameAndAvatar(const std::string& key, std::string* avatar, bool faded) override {
        if (avatar)
            *avatar = Find(avatars, key) + (faded ? " faded" : "");
        return Find(names, key);
    }
    // Looks up the same avatars map by the id's decimal text, so it agrees with
    // MemberNameAndAvatar asked for that id.
    std::string MemberAvatarAttr(const stMemberSummary& member, bool faded) override {
        return Find(avatars, std::to_string(member.profileid)) + (faded ? " faded" : "");
    }
    // Rooms share the avatars map with the members, under the room's JID.
    std::string RoomAvatarAttr(const stMUCRoomInfo& room) override { return Find(avatars, room.jid); }
    void SetDeptMemberCount(const std::string& deptId, int count) override { deptCounts[deptId] = count; }
    // The caller receives the very object the map holds, so a change made through the pointer is
    // seen by later lookups and by the test. An unknown key gives null.
    std::shared_ptr<stMemberSummary> FindMember(const std::string& key) override {
        return FindIn(members, key);
    }
    std::shared_ptr<stMUCRoomInfo> FindRoom(const std::string& roomJid) override {
        return FindIn(rooms, roomJid);
    }
    std::shared_ptr<stServiceInfo> FindService(const std::string& jid) override {
        return FindIn(services, jid);
    }
    bool CanAtAllInRoom(const std::string& roomJid) override { return atAllRooms.count(roomJid) > 0; }
    // Kept in a list of its own rather than in asked, so its order relative to the requests there
    // is not recorded.
    void QueryProfile(const std::string& profileId, HWND) override { profileQueries.push_back(profileId); }
    void ClearCache() override { ++clears; }
    bool IsContactId(const std::string& userId) override { return contacts.count(userId) > 0; }
    // Like QueryProfile, this has its own list, and no yes or no is sent back to the window.
    void IsInSameOrgAsync(const std::string& memberId, HWND) override { sameOrgAsked.push_back(memberId); }
    // From here on most requests become one line in asked, a fixed word followed by the arguments.
    // The window is dropped, so tests check the request and not where its answer would go.
    void GetDeptRootAsync(HWND) override { asked.push_back("dept-root"); }
    void GetDeptMembersAsync(HWND, const std::string& deptId, const std::string& rootType) override {
        asked.push_back("dept-members " + deptId + " " + rootType);
    }
    void GetOrgAsync(HWND, const std::string& orgId) override { asked.push_back("org " + orgId); }
    void GetLoginStatusAsync(HWND) override { asked.push_back("login-status"); }
    void GetOwnProfileAsync(HWND) override { asked.push_back("own-profile"); }
    void GetMemberProfileAsync(HWND, const std::string& profileId) override {
        asked.push_back("profile " + profileId);
    }
    void GetMemberProfileByMobileAsync(HWND, const std::string& mobile) override {
        asked.push_back("profile-mobile " + mobile);
    }
    void RefreshOwnSummary() override { asked.push_back("own-summary"); }
    void GetOrgAdminByProfile() override { asked.push_back("org-admin"); }
    void GetAssistantAsync(HWND) override { asked.push_back("assistant"); }
    // The assistant lives among the members under its fixed key, so FindMember(kAssistantJid)
    // returns it. A null is stored as it is, and the lookup then gives null just as for a missing
    // entry.
    void SetAssistant(const std::shared_ptr<stMemberSummary>& member) override {
        members[kAssistantJid] = member;
    }
    std::shared_ptr<stOrganization> FindOrg(const std::string& orgId) override { return FindIn(orgs, orgId); }
    // Keyed by the decimal text of orgid in the manner of AddMember: null is skipped and the same
    // id replaces the earlier organisation.
    void AddOrg(const std::shared_ptr<stOrganization>& org) override {
        if (org)
            orgs[std::to_string(org->orgid)] = org;
    }
    // Replaces the three values together; nothing of the previous memberships is merged in. The
    // list is copied but its entries are shared with the caller.
    void SetOwnMemberships(const std::vector<std::shared_ptr<stMemberOrg>>& list, bool callEnabled,
                           const std::vector<std::string>& noticeOrgIds) override {
        ownMemberships = list;
        ownCall = callEnabled;
        noticeOrgs = noticeOrgIds;
    }
    std::vector<std::shared_ptr<stMemberOrg>> OwnMemberships() override { return ownMemberships; }
    bool OwnCallEnabled() override { return ownCall; }
    std::vector<std::string> GetNoticeOrgIds() override { return noticeOrgs; }
    void BuildDeptTree() override { ++deptTreeBuilds; }
    bool IsFriendRequested(const std::string& bareJid) override { return friendRequests.count(bareJid) > 0; }
    void SearchOrgSummaryAsync(const std::string& keyword, int page) override {
        asked.push_back("search-org " + keyword + " " + std::to_string(page));
    }
    // Kept as the whole record instead of a line in asked, so a test can check its separate
    // fields.
    void AddMemberAsync(const stOrgApplyInfo& application) override { applications.push_back(application); }
    // The operation itself leads the line: operation "agree" on application "7" is recorded as
    // "agree 7".
    void RemoveMemberApply(const std::string& applyId, const std::string& operation) override {
        asked.push_back(operation + " " + applyId);
    }
    // Written with the word "leave", which is what a test has to look for in asked.
    void RemoveMemberAsync(const std::string& memberId) override { asked.push_back("leave " + memberId); }
    void GetOrgSummaryAsync(HWND, const std::string& orgId) override {
        asked.push_back("org-summary " + orgId);
    }
    void GetMemberApplyInfoAsync() override { asked.push_back("member-apply-info"); }
    void CreateOrgAsync(const stOrgCreatInfo& created) override {
        asked.push_back("create-org " + created.name);
    }
    void LookUpMobile(const std::string& mobile, HWND) override { asked.push_back("mobile " + mobile); }
    std::vector<std::shared_ptr<stFriendInfo>> StoredFriends() override { return friends; }
    std::vector<std::shared_ptr<stDepartment>> RootDepartments() override { return rootDepts; }
    void BindBig(const std::string& profileId) override { asked.push_back("bind-big " + profileId); }
    void LoadStoredMembersAsync() override { asked.push_back("stored-members"); }
    void SetMembersLoaded() override { membersLoaded = true; }
    // Derived from orgNames, so a test makes it true by setting one name and needs no separate
    // flag.
    bool HasOrgDisplayNames() override { return !orgNames.empty(); }
    // An unknown department returns false and leaves *count untouched. A stored count of 0 is
    // still known and returns true. The pointer may be null when the caller just wants to know
    // whether a count exists.
    bool GetDeptMemberCount(const std::string& deptId, int* count) override {
        auto it = deptCounts.find(deptId);
        if (it == deptCounts.end())
            return false;
        if (count)
            *count = it->second;
        return true;
    }

    // The organisation requests in the order asked ("dept-members <id> <root type>", "org <id>", ...).
    std::vector<std::string> asked;
    std::map<std::string, std::shared_ptr<stOrganization>> orgs;
    std::vector<std::shared_ptr<stMemberOrg>> ownMemberships;
    bool ownCall = false;
    std::vector<std::string> noticeOrgs;
    int deptTreeBuilds = 0;
    bool membersLoaded = false;
    std::set<std::string> friendRequests;
    // Three separate maps: a member can have a name without an avatar or the reverse, and the
    // lookup of the missing one gives an empty string.
    std::map<std::string, std::string> orgNames, names, avatars;
    std::map<std::string, int> deptCounts;
    std::vector<std::shared_ptr<stDepartment>> rootDepts;
    std::vector<std::shared_ptr<stFriendInfo>> friends;
    std::map<std::string, std::shared_ptr<stMemberSummary>> members;
    std::map<std::string, std::shared_ptr<stMUCRoomInfo>> rooms;
    std::map<std::string, std::shared_ptr<stServiceInfo>> services;
    std::map<std::string, bool> atAllRooms;
    std::vector<std::string> profileQueries;
    std::set<std::string> contacts;
    std::vector<std::string> sameOrgAsked;
    std::vector<stOrgApplyInfo> applications;  // the join applications sent
    int clears = 0;

private:
    // Searching with find instead of operator[] keeps a lookup from adding an empty entry, which
    // would otherwise turn HasOrgDisplayNames true after a mere question about an unknown profile.
    static std::string Find(const std::map<std::string, std::string>& m, const std::string& key) {
        auto it = m.find(key);
        return it == m.end() ? std::string() : it->second;
    }
    // Null can mean either an unknown key or a key stored with a null pointer; callers cannot tell
    // the two apart. A hit shares ownership with the map.
    template <typename T>
    static std::shared_ptr<T> FindIn(const std::map<std::string, std::shared_ptr<T>>& m,
                                     const std::string& key) {
        auto it = m.find(key);
        return it == m.end() ? nullptr : it->second;
    }
};

// The mutex guards presences and probes, so the test can call Set and Probes while the code under
// test asks and probes from another thread.
class FakePresenceService : public IPresenceService {
public:
    // The presence is copied out under the lock, so the caller's map is unaffected by a later Set.
    // For an unknown profile out keeps what it held and the result is false.
    bool GetPresence(const std::string& profileId, PresenceMap& out) override {
        std::lock_guard lock(mutex);
        auto it = presences.find(profileId);
        if (it == presences.end())
            return false;
        out = it->second;
        return true;
    }
    // Counts the call and leaves the presences in place, so GetPresence answers the same
    // afterwards. The counter is atomic because it is raised without taking the lock.
    void FlushCache() override { ++flushes; }
    // One call adds one batch, which lets a test see how the ids were grouped as well as which
    // were asked.
    void ProbeAsync(const std::vector<std::string>& profileIds) override {
        std::lock_guard lock(mutex);
        probes.push_back(profileIds);
    }
    // Returns a copy made under the lock, so the test can walk through it while further probes
    // come in.
    std::vector<std::vector<std::string>> Probes() {
        std::lock_guard lock(mutex);
        return probes;
    }
    // Replaces the profile's whole map instead of merging into it: whatever an earlier Set gave
    // and this one lacks is gone.
    void Set(const std::string& profileId, PresenceMap presence) {
        std::lock_guard lock(mutex);
        presences[profileId] = std::move(presence);
    }

private:
    std::mutex mutex;
    std::map<std::string, PresenceMap> presences;
    std::vector<std::vector<std::string>> probes;
    std::atomic<int> flushes{0};
};

// Questions are answered from the maps and lists a test fills; changes are written down as text
// and do not alter those answers. After RemoveMember, for example, QueryRoomMembers still returns
// the member until the test edits members.
class FakeRoomService : public IRoomService {
public:
    // The query is recorded even when the room is unknown and the answer is null. A known room
    // gives a fresh copy owned by the caller, so its edits do not reach members. The full flag is
    // recorded but does not change the answer.
    std::unique_ptr<stMUCRoomMembers> QueryRoomMembers(const std::string& roomJid, HWND, bool full) override {
        memberQueries.emplace_back(roomJid, full);
        auto it = members.find(roomJid);
        return it == members.end() ? nullptr : std::make_unique<stMUCRoomMembers>(it->second);
    }
    void QueryAtCount(const std::string& roomId, HWND) override { atCountQueries.push_back(roomId); }
    // Recorded as a pair in noticeFlags and not in requests, so a test compares the mode as a
    // number.
    void SetRoomNoticeFlag(const std::string& roomJid, int mode) override {
        noticeFlags.emplace_back(roomJid, mode);
    }
    // A room without an entry counts as having 0 admins.
    int RoomAdminCount(const std::string& roomJid) override {
        auto it = adminCounts.find(roomJid);
        return it == adminCounts.end() ? 0 : it->second;
    }

    std::map<std::string, stMUCRoomMembers> members;
    std::map<std::string, int> adminCounts;
    std::vector<std::pair<std::string, int>> noticeFlags;
    std::vector<std::pair<std::string, bool>> memberQueries;
    std::vector<std::string> atCountQueries;
    // QueryRooms: counted; returns the stored rooms set here (null when none).
    std::unique_ptr<std::vector<std::shared_ptr<stMUCRoomInfo>>> QueryRooms(HWND) override {
        // Counted before looking at the store, so a query answered with null is counted as well.
        ++roomQueries;
        // No stored rooms is reported as null, not as an empty list. Otherwise the vector is a
        // copy, but its entries point to the same room objects the test holds.
        return storedRooms.empty()
                   ? nullptr
                   : std::make_unique<std::vector<std::shared_ptr<stMUCRoomInfo>>>(storedRooms);
    }
    std::vector<std::shared_ptr<stMUCRoomInfo>> storedRooms;
    int roomQueries = 0;

    // The room windows' requests, each written as "name arg arg ..." in the order they came.
    void QueryRoomConfig(const std::string& roomJid, HWND) override {
        // The question mark sets reading apart from writing: this gives "config? r1", while a
        // change gives "config r1 field=value".
        requests.push_back("config? " + roomJid);
    }
    void SetRoomConfigField(const std::string& roomJid, const std::string& field,
                            const std::string& value) override {
        requests.push_back("config " + roomJid + " " + field + "=" + value);
    }
    void SetRoomSubject(const std::string& roomJid, const std::string& name) override {
        requests.push_back("subject " + roomJid + " " + name);
    }
    void CreateRoom(const std::vector<std::string>& memberJids, const std::string& name, int createType,
                    bool needAudit) override {
        // Name "Team", type 1, audit on and members a and b give "create Team 1 audit a b".
        // Without audit the word is missing altogether, and an empty member list adds nothing
        // after it.
        requests.push_back("create " + name + " " + std::to_string(createType) + (needAudit ? " audit" : "") +
                           Joined(memberJids));
    }
    void AddMembers(const std::vector<std::string>& memberJids, const std::string& roomJid) override {
        requests.push_back("add " + roomJid + Joined(memberJids));
    }
    // The room comes first in the line although it is the second parameter, in keeping with the
    // other room requests.
    void JoinRoom(const std::string& ownBareJid, const std::string& roomJid) override {
        requests.push_back("join " + roomJid + " " + ownBareJid);
    }
    void RemoveMember(const std::string& roomJid, const std::string& memberJid) override {
        requests.push_back("remove " + roomJid + " " + memberJid);
    }
    // One line holds the whole set of changes in the order given: making a an admin and dismissing
    // b in r1 gives "admins r1 +a -b".
    void SetAdmins(const std::string& roomJid,
                   const std::vector<std::pair<std::string, bool>>& changes) override {
        std::string line = "admins " + roomJid;
        for (const auto& [jid, on] : changes)
            line += std::string(" ") + (on ? "+" : "-") + jid;
        requests.push_back(line);
    }
    void TransferOwner(HWND, const std::string& roomJid, const std::string& newOwnerJid) override {
        requests.push_back("transfer " + roomJid + " " + newOwnerJid);
    }
    // Accepted whether or not the room is known here, so the caller goes down its success path.
    bool QuitRoom(const std::string& roomJid) override {
        requests.push_back("quit " + roomJid);
        return true;
    }
    void DestroyRoom(const std::string& roomJid) override { requests.push_back("destroy " + roomJid); }
    std::vector<stRoomMemberMatch> SearchRoomMembers(const std::string& roomJid,
                                                     const std::string& text) override {
        searches.emplace_back(roomJid, text);
        std::vector<stRoomMemberMatch> out;
        // An empty text lets every member of the room through; otherwise the text has to occur in
        // the name or in the phonetic form, with case counting: "nn" finds "Anna", "an" does not
        // match that name. Indexing with an unknown room adds an empty entry and finds nobody.
        for (const stRoomMemberMatch& m : roomMembers[roomJid])
            if (text.empty() || m.name.find(text) != std::string::npos ||
                m.phonetic.find(text) != std::string::npos)
                out.push_back(m);
        return out;
    }
    std::vector<std::string> requests;
    std::map<std::string, std::vector<stRoomMemberMatch>> roomMembers;  // what the member search finds
    std::vector<std::pair<std::string, std::string>> searches;

private:
    // Puts a space in front of each entry rather than between them, so the result can be appended
    // directly: {a, b} gives " a b" and an empty list gives an empty string.
    static std::string Joined(const std::vector<std::string>& list) {
        std::string out;
        for (const std::string& s : list)
            out += " " + s;
        return out;
    }
};

// GetSessions and GetSession read the one list in sessions. Pinning, ignoring, drafts, reading and
// deleting are kept beside it and do not change the session objects, so a test checks these calls
// in their own fields.
class FakeSessionService : public ISessionService {
public:
    std::unique_ptr<SessionList> GetSessions(int offset, int count) override {
        auto out = std::make_unique<SessionList>();
        // Stops at the end of the list or after count entries, whichever comes first: 5 sessions
        // with offset 3 and count 10 give numbers 3 and 4. A negative offset fails the first
        // check, so the page is empty. The returned pointer itself is not null in either case.
        for (int i = offset; i >= 0 && i < static_cast<int>(sessions.size()) && i < offset + count; ++i)
            out->push_back(sessions[i]);
        return out;
    }
    // Compares with the bare form of the conversation, so a JID passed with a resource finds
    // nothing. Null entries in the list are skipped and the first match wins.
    std::shared_ptr<CSessionStruct> GetSession(const std::string& jid) override {
        for (const auto& s : sessions)
            if (s && s->conversation.bare() == jid)
                return s;
        return nullptr;
    }
    // Keeps the last state per conversation, so pinning and then unpinning leaves one entry with
    // false.
    void SetPinned(const std::string& jid, bool pinned) override { pins[jid] = pinned; }
    // Comes from times and not from the session object; a conversation without an entry there
    // gives 0 even when its session exists.
    int64_t GetSessionTime(const std::string& jid) override {
        auto it = times.find(jid);
        return it == times.end() ? 0 : it->second;
    }
    std::string GetActiveConversation() override { return active; }
    void SetActiveConversation(const std::string& jid) override { active = jid; }
    // Reports success for a conversation without a session too. Repeated calls are listed again,
    // so a test can count them.
    bool MarkConversationRead(const std::string& jid) override {
        read.push_back(jid);
        return true;
    }
    // Takes the given map as the complete set: a draft missing from it is gone from drafts, not
    // kept from the previous save.
    void SaveDrafts(const std::map<std::string, std::string>& d) override { drafts = d; }
    // The result tells whether such a session exists, but the session stays in the list. Deleting
    // it twice therefore returns true twice, and a test that wants it gone removes it from
    // sessions.
    bool DeleteSession(const std::string& jid) override {
        deleted.push_back(jid);
        return GetSession(jid) != nullptr;
    }
    // A set makes repeated calls harmless: ignoring twice and allowing once leaves the
    // conversation not ignored.
    void SetIgnored(const std::string& jid, bool on) override {
        if (on)
            ignored.insert(jid);
        else
            ignored.erase(jid);
    }
    bool IsIgnored(const std::string& jid) override { return ignored.count(jid) != 0; }
    void QuerySessions() override { ++queries; }
    // The stored content is returned unformatted, so list tests can expect exactly the text they
    // put into the session.
    std::string SessionPreviewText(const CSessionStruct& session) override { return session.content; }
    std::string DraftPreviewText(const CSessionStruct& session) override { return session.draft; }

    SessionList sessions;
    std::map<std::string, bool> pins;
    std::map<std::string, int64_t> times;
    std::string active;
    std::vector<std::string> read;
    std::map<std::string, std::string> drafts;
    std::vector<std::string> deleted;
    std::set<std::string> ignored;
    int queries = 0;
};

// What is sent is recorded and what is read comes from separate fields such as page, older and
// historyPages. A sent message does not turn up in the pages read later, so a test sets both sides
// itself.
class FakeChatService : public IChatService {
public:
    // Just the receiver is kept; the message is neither read nor filled in.
    void SendChatMessage(stMsgToSend&, const std::string& to) override { sentTo.push_back(to); }
    void SendSmsMessage(const std::string& text, const std::string& to, ConversationKind) override {
        sms.emplace_back(text, to);
    }
    void DeclineFileMessage(const std::string& messageId) override { declined.push_back(messageId); }
    void CancelFileMessage(const std::string& messageId) override { cancelled.push_back(messageId); }
    void DownloadOfflineFile(const std::string& messageId, const std::string& target) override {
        downloads.emplace_back(messageId, target);
    }
    void SendOfflineFile(const std::string& path, const std::string& to, ConversationKind kind) override {
        files.emplace_back(path, to, kind);
    }
    void SendFileLink(const std::string& url, const std::string& fileName, int64_t size,
                      const std::string& to, ConversationKind kind) override {
        links.push_back({url, fileName, size, to, kind});
    }
    bool CanSendPeerFiles() override { return peerFilesFlow; }
    std::string SendPeerFile(const std::string& path, const std::string& bareJid, const PresenceMap& presence,
                             std::string* to) override {
        // The full JID is the bare one plus the resource chosen from the presence: "a@x" with
        // resource "pc" gives "a@x/pc". The same string goes to the caller and into peerFiles, so
        // a test can compare them.
        const std::string full = bareJid + "/" + PickOnlineResource(presence);
        if (to)
            *to = full;
        peerFiles.emplace_back(path, full);
        // The answer is the preset text whatever the path or receiver.
        return peerAnswer;
    }
    // The switch is recorded, but no offline sending follows from it here.
    void CancelPeerFile(const std::string& fullJid, const std::string& transferId,
                        bool switchToOffline) override {
        peerCancels.emplace_back(fullJid, transferId, switchToOffline);
    }
    void CancelOfflineFile(const std::string& path) override { offlineCancels.push_back(path); }
    void AddPendingSend(const std::string& messageId) override { pending.push_back(messageId); }
    // Removes each occurrence of the id: m1, m2, m1 without m1 leaves m2. What remains in pending
    // is what was added and not yet forgotten.
    void ForgetPendingSend(const std::string& messageId) override { std::erase(pending, messageId); }
    // Counts the call and leaves pending as it is; the ids waiting there are not moved to resent.
    void ResendPending() override { ++resends; }
    bool ResendMessage(const std::string& messageId) override {
        resent.push_back(messageId);
        return true;
    }
    bool DeleteMessage(const std::string& conversation, const std::string& messageId) override {
        deletedMessages.emplace_back(conversation, messageId);
        return true;
    }
    bool MarkVoicePlayed(const std::string& messageId) override {
        played.push_back(messageId);
        return true;
    }
    void RecallMessage(const std::string& messageId, const std::string& senderJid,
                       const std::string& receiverJid) override {
        recalls.push_back({messageId, senderJid, receiverJid});
    }
    // Returns the same page whichever conversation or page number is asked for. A given sequence
    // pointer is set to 0 so the caller does not read an unset value.
    MessageList LoadMessagePage(const std::string&, int, int, int* sequence, bool) override {
        if (sequence)
            *sequence = 0;
        return page;
    }
    // The list and the asked flag are preset independently, so a test can combine an empty list
    // with asked = true to stand for older messages that are still on their way.
    MessageList LoadOlderMessages(const std::string& jid, int64_t topSequence, int count,
                                  bool* asked) override {
        olderAsks.emplace_back(jid, topSequence, count);
        if (asked)
            *asked = olderAsked;
        return older;
    }
    void QueryHistory(const std::string& jid, int64_t sequence, int32_t count, int scene) override {
        history.emplace_back(jid, sequence, count, scene);
    }
    // Nothing is found in the store, so callers take their path for a missing message.
    std::unique_ptr<CMessageStruct> FindStoredMessage(const std::string&, int64_t) override {
        return nullptr;
    }
    // The check for an unset ownJid comes first, since otherwise a message whose bare sender is
    // empty would equal it and count as the user's own.
    bool IsFromSelf(const CMessageStruct& msg) override {
        return !ownJid.empty() && msg.sender.bare() == ownJid;
    }
    std::string MessagePreviewText(const CMessageStruct& msg) override { return msg.content; }
    std::string FileStatusText(const CMessageStruct&) override { return std::string(); }
    // The parameter hides the member of the same name inside this method. Of the shared page just
    // the address is recorded.
    void SendPageMessage(const std::string& to, int kind, const stShareInfo& page) override {
        pages.push_back({to, kind, page.url});
    }
    void SendRichTextBody(const std::string& to, int kind, const std::string& bodyXml) override {
        bodies.emplace_back(to, kind, bodyXml);
    }
    std::map<int, int> MessageCountsByDay(const std::string& conversation, const std::string& from,
                                          const std::string& to, int filter,
                                          const std::string& search) override {
        // With an empty search the line ends in the space before it, so an expected text needs
        // that trailing space too.
        dayAsks.push_back(conversation + " " + from + " " + to + " " + std::to_string(filter) + " " + search);
        return dayCounts;
    }
    MessageList SearchMessages(const std::string&, int page, int, int* pageCount, int category,
                               const std::string& keyword) override {
        searches.push_back({page, category, keyword});
        // Indexing adds an empty list for a keyword the test has not set, which then answers as a
        // search without results: 0 pages and no messages.
        const std::vector<MessageList>& pages = historyPages[keyword];
        if (pageCount)
            *pageCount = static_cast<int>(pages.size());
        // With two pages set, page 1 gives the second list, while page 2 or -1 gives an empty one.
        // The page count is 2 in each of these cases, as it is written before the range is
        // checked.
        return page >= 0 && page < static_cast<int>(pages.size()) ? pages[page] : MessageList();
    }
    int GetHistoryPageOfDate(const std::string&, const std::string& date, int, int) override {
        dateAsks.push_back(date);
        return pageOfDate;
    }
    void AnswerApplication(const stApplicationAnswer& answer) override { answers.push_back(answer); }

    std::vector<std::string> sentTo, declined, cancelled, pending, resent;
    std::vector<std::pair<std::string, std::string>> deletedMessages;  // conversation, message id
    std::vector<std::string> played;                                   // voice messages marked listened to
    std::vector<std::pair<std::string, std::string>> downloads;        // message id, target
    std::vector<std::array<std::string, 3>> recalls;                   // message id, sender, receiver
    std::vector<std::pair<std::string, std::string>> sms;
    std::vector<std::tuple<std::string, std::string, ConversationKind>> files;  // path, to, kind
    // The defaulted comparison lets a test match the whole list of links at once. SentPage and
    // HistorySearch have it for the same reason.
    struct SentLink {
        std::string url, name;
        int64_t size;
        std::string to;
        ConversationKind kind;
        bool operator==(const SentLink&) const = default;
    };
    std::vector<SentLink> links;
    std::vector<std::tuple<std::string, int64_t, int32_t, int>> history;
    std::vector<std::tuple<std::string, int64_t, int>> olderAsks;  // jid, top sequence, count
    MessageList older;                                             // LoadOlderMessages' stored run
    bool olderAsked = false;
    struct SentPage {
        std::string to;
        int kind;
        std::string url;
        bool operator==(const SentPage&) const = default;
    };
    std::vector<SentPage> pages;
    std::vector<std::tuple<std::string, int, std::string>> bodies;  // to, kind, rich-text body
    std::vector<std::string> dayAsks;                               // "conversation from to filter search"
    std::map<int, int> dayCounts;
    struct HistorySearch {
        int page, category;
        std::string keyword;
        bool operator==(const HistorySearch&) const = default;
    };
    std::vector<HistorySearch> searches;
    std::map<std::string, std::vector<MessageList>> historyPages;  // by keyword, page 0 the newest
    std::vector<std::string> dateAsks;
    // Starts at -1, which is no index into pages counted from 0; a test sets the page a date
    // should lead to.
    int pageOfDate = -1;
    std::vector<stApplicationAnswer> answers;
    std::string peerAnswer = "sid-1";                                     // SendPeerFile's answer
    bool peerFilesFlow = true;                                            // CanSendPeerFiles
    std::vector<std::pair<std::string, std::string>> peerFiles;           // path, full JID
    std::vector<std::tuple<std::string, std::string, bool>> peerCancels;  // full JID, id, switch
    std::vector<std::string> offlineCancels;
    MessageList page;
    std::string ownJid;
    int resends = 0;
};

// Avatars and icons are looked up in paths and transfers are recorded. Uploads really block, so a
// test can hold a worker thread in the middle of one and then release, cancel or fail it. The lock
// covers the upload fields; the others are used without it.
class FakeFileService : public IFileService {
public:
    std::string GetAvatarPath(const std::string& url) override { return Find(url); }
    // Just recorded: the avatar is not found by GetAvatarPath until its path is set for the
    // address.
    void DownloadAvatar(const std::string& ownerKey, const std::string& url, unsigned doneMsg) override {
        downloads.emplace_back(ownerKey, url, doneMsg);
    }
    // Takes effect at once for GetAvatarPath, and for GetServiceIconPath too, as both look the
    // address up in the same map.
    void SetAvatarPath(const std::string& url, const std::string& path, bool) override { paths[url] = path; }
    std::string GetServiceIconPath(const std::string& url) override { return Find(url); }
    int RunningTransfers() override { return running; }
    void AddDownload(const stDownloadData& record, const std::string& key) override {
        added.emplace_back(record, key);
    }
    void RemoveDownloadListener(const stDownloadData& record, const std::string& key) override {
        removed.emplace_back(record, key);
    }
    // Uploads end at once with "http://files/up/<n>" (n counts the uploads asked) unless held (then at
    // ReleaseUploads or their cancel); a path in failingUploads fails with 500.
    int UploadMomentFile(const std::string& path, bool picture, std::string& url) override {
        // A unique_lock is needed because the wait below gives the lock up while it sleeps.
        // Otherwise CancelUpload, HoldUploads and the counters could not get in during a held
        // upload.
        std::unique_lock<std::mutex> lock(uploadLock);
        uploads.emplace_back(path, picture);
        // Fixed on arrival and under the lock, so the second upload asked for gets ".../up/2" even
        // if it finishes before the first.
        const size_t number = uploads.size();
        ++uploadsRunning;
        // Wakes a thread waiting on uploadChanged for an upload to have started; by now both the
        // record and the running count are in place.
        uploadChanged.notify_all();
        // The condition is tested again after each wake-up, so a cancel of another path or a
        // spurious wake-up sends this upload back to waiting. It goes on once nothing is held or
        // its own path is cancelled.
        uploadChanged.wait(lock, [&] { return !holdUploads || cancelledUploads.count(path) > 0; });
        --uploadsRunning;
        uploadChanged.notify_all();
        // Checked ahead of the failures, so a path that is both cancelled and set to fail returns
        // 42. In neither case is url written.
        if (cancelledUploads.count(path))
            return 42;
        if (failingUploads.count(path))
            return 500;
        url = "http://files/up/" + std::to_string(number);
        return 0;
    }
    // The path stays in the set: cancelling before the upload starts works as well, and a later
    // upload of the same path also ends with 42.
    void CancelUpload(const std::string& path) override {
        std::lock_guard<std::mutex> lock(uploadLock);
        cancelledUploads.insert(path);
        uploadChanged.notify_all();
    }
    // Letting go wakes the waiting uploads, which then see the flag cleared and finish. Turning
    // the hold on affects uploads that reach the wait afterwards.
    void HoldUploads(bool hold) {
        std::lock_guard<std::mutex> lock(uploadLock);
        holdUploads = hold;
        uploadChanged.notify_all();
    }
    size_t UploadCount() {
        std::lock_guard<std::mutex> lock(uploadLock);
        return uploads.size();
    }
    // Counts uploads between their arrival and the end of their wait, so a held one is included.
    // It is read under the lock because uploads may be running on other threads.
    int RunningUploads() {
        std::lock_guard<std::mutex> lock(uploadLock);
        return uploadsRunning;
    }
    // Failures are looked up after the wait, so an upload already held can still be made to fail
    // as long as this comes before its release.
    void FailUpload(const std::string& path) {
        std::lock_guard<std::mutex> lock(uploadLock);
        failingUploads.insert(path);
    }

    std::mutex uploadLock;
    std::condition_variable uploadChanged;
    bool holdUploads = false;
    int uploadsRunning = 0;
    std::vector<std::pair<std::string, bool>> uploads;  // path, picture
    std::set<std::string> failingUploads, cancelledUploads;
    std::map<std::string, std::string> paths;
    // Set by the test alone; it is unrelated to uploadsRunning, so a held upload does not show in
    // RunningTransfers.
    int running = 0;
    std::vector<std::tuple<std::string, std::string, unsigned>> downloads;
    std::vector<std::pair<stDownloadData, std::string>> added;    // downloads asked, with their key
    std::vector<std::pair<stDownloadData, std::string>> removed;  // listeners taken away

private:
    std::string Find(const std::string& url) const {
        auto it = paths.find(url);
        return it == paths.end() ? std::string() : it->second;
    }
};

// Pickers return preset answers without opening a window, and the files handed over are recorded.
class FakeDocumentsService : public IDocumentsService {
public:
    std::string FileIconImage(const std::string& fileName) override { return "icon of " + fileName; }
    // The targets are copied along with the owner, so a test can look at them after the caller's
    // map is gone.
    unsigned PickFilesToForward(HWND owner, const std::multimap<int, std::string>& targets) override {
        picks.emplace_back(owner, targets);
        return answer;
    }
    bool AddChatFile(const stChatFile& file) override {
        // Compares whole records, so the same file given twice is stored once and the second call
        // returns false.
        const bool added = std::find(chatFiles.begin(), chatFiles.end(), file) == chatFiles.end();
        if (added)
            chatFiles.push_back(file);
        return added;
    }
    bool IsAutoOpenAllowed(const std::string& path) override {
        // The length is tested first because size() - 3 would wrap round for a shorter path such
        // as "a". Just the exact ending is refused: "run.sh" is not allowed, "run.SH" and
        // "notes.txt" are.
        return path.size() < 3 || path.compare(path.size() - 3, 3, ".sh") != 0;
    }
    // A file record handed over stands for the entry of describedFiles at its position.
    std::vector<stDocumentFile> DescribeFiles(
        const std::vector<std::shared_ptr<CFileDetail>>& files) override {
        // The records themselves are not read, just counted. Taking the smaller size keeps the end
        // inside the vector: 3 files with 2 descriptions give 2 entries.
        return std::vector<stDocumentFile>(
            describedFiles.begin(),
            describedFiles.begin() + static_cast<long>(std::min(files.size(), describedFiles.size())));
    }
    // The caller's list is overwritten even when the preset one is empty, and the result follows
    // from it: 2 for no files, 6 for some. The limit is recorded but not applied, so a test can
    // also hand over more than max.
    unsigned PickFilesToShare(HWND, int max, std::vector<stDocumentFile>& files) override {
        sharePicks.push_back(max);
        files = shareAnswer;
        return shareAnswer.empty() ? 2 : 6;
    }
    std::vector<stDocumentFile> describedFiles, shareAnswer;
    std::vector<int> sharePicks;
    std::vector<std::pair<HWND, std::multimap<int, std::string>>> picks;
    unsigned answer = 2;
    std::vector<stChatFile> chatFiles;
};

class FakeServiceAccountService : public IServiceAccountService {
public:
    void QueryAllServices(HWND) override { ++queries; }
    void ResetServiceData() override { ++resets; }
    int queries = 0;
    int resets = 0;
};

// Schools are answered at once from the list a test sets, whereas classes and members are just
// asked for and come back null. Handlers are kept in public fields so that a test can call them in
// the service's place.
class FakeLiveClassService : public ILiveClassService {
public:
    std::shared_ptr<stSchool> GetSchoolById(const std::string& schoolId) override {
        for (const auto& s : schools)
            if (s && s->id == schoolId)
                return s;
        return nullptr;
    }
    // Counted in schoolSyncs and not listed in requests. The list returned is a copy and is not
    // null even when there are no schools.
    std::unique_ptr<SchoolList> SyncSchools(HWND) override {
        ++schoolSyncs;
        return std::make_unique<SchoolList>(schools);
    }
    // Null tells the caller that no classes are at hand; SyncMembers does the same for members.
    std::unique_ptr<ClassList> SyncClasses(const std::string& schoolId, HWND, bool) override {
        requests.push_back("classes " + schoolId);
        return nullptr;
    }
    std::unique_ptr<MemberList> SyncMembers(const std::string& classId, HWND, bool) override {
        requests.push_back("members " + classId);
        return nullptr;
    }
    void RefreshSchoolInfo(const std::string& schoolId, HWND) override {
        requests.push_back("school " + schoolId);
    }
    void RefreshClassInfo(const std::string& classId, HWND) override {
        requests.push_back("class " + classId);
    }
    void DownloadSchoolLogo(const std::string& schoolId, const std::string& logoUrl, HWND) override {
        requests.push_back("logo " + schoolId + " " + logoUrl);
    }
    std::string ServiceAddress() override { return serviceAddress; }
    bool HasCreatedSchool() override { return createdSchool; }
    void SyncHasCreatedSchool() override { requests.push_back("created-school"); }
    void SetNoticeHandler(NoticeHandler handler) override { noticeHandler = std::move(handler); }
    // The pointer is kept without ownership, so the handler has to outlive the calls a test makes
    // through it.
    void SetInformHandler(ILiveClassInforms* handler) override { informs = handler; }
    std::unique_ptr<MemberList> SearchMembers(const std::string& text, int page, int pageSize) override {
        requests.push_back("search " + text + " " + std::to_string(page) + " " + std::to_string(pageSize));
        // The page number alone selects the result; text and page size are recorded but do not
        // filter. A page without an entry gives null, which differs from a page set to an empty
        // list.
        auto it = found.find(page);
        return it == found.end() ? nullptr : std::make_unique<MemberList>(it->second);
    }

    std::map<int, MemberList> found;  // the members SearchMembers finds, by page
    NoticeHandler noticeHandler;
    ILiveClassInforms* informs = nullptr;
    SchoolList schools;
    std::string serviceAddress;
    bool createdSchool = false;
    int schoolSyncs = 0;
    std::vector<std::string> requests;
};

// Records each request as one line: the operation and its arguments joined by spaces (a window as
// "w" when given, "0" when null); publishes and comments are kept whole.
class FakeMomentsService : public IMomentsService {
public:
    void SendMomentIq(const stMomentPublish& publish, HWND hwnd) override {
        // The line has no arguments because the whole publish is stored here, in the same order as
        // the "publish" lines.
        published.push_back(publish);
        Add("publish", hwnd, {});
    }
    void DeleteMoment(const std::string& momentId, HWND hwnd) override { Add("delete", hwnd, {momentId}); }
    void SendComment(const stMomentComment& comment, HWND hwnd) override {
        comments.push_back(comment);
        Add("comment", hwnd, {comment.momentId});
    }
    void DeleteComment(const std::string& momentId, const std::string& commentId, HWND hwnd) override {
        Add("deleteComment", hwnd, {momentId, commentId});
    }
    void SetLike(const std::string& momentId, bool like, HWND hwnd) override {
        // The direction becomes the operation's name: "like w m1" or "unlike w m1".
        Add(like ? "like" : "unlike", hwnd, {momentId});
    }
    void QueryComments(const std::string& momentId, const std::string& commentId, HWND hwnd) override {
        Add("comments", hwnd, {momentId, commentId});
    }
    void SetMessagesRead(HWND hwnd) override { Add("read", hwnd, {}); }
    void QueryUnreadMessages(HWND hwnd) override { Add("unread", hwnd, {}); }
    void QueryMoments(HWND hwnd, const std::string& momentId, bool refresh,
                      const std::string& publisherJid) override {
        // The direction belongs to the operation, so the window mark follows it: "moments refresh
        // w m1 p1". An empty id still brings its space, giving "moments older w  p1" with two.
        Add(refresh ? "moments refresh" : "moments older", hwnd, {momentId, publisherJid});
    }
    void QueryMomentMessages(HWND hwnd, const std::string& msgId, bool refresh) override {
        Add(refresh ? "messages refresh" : "messages older", hwnd, {msgId});
    }
    void QueryMomentDetail(const std::string& momentId, HWND hwnd, bool serviceOnly) override {
        Add(serviceOnly ? "detail serviceOnly" : "detail", hwnd, {momentId});
    }

    std::vector<std::string> requests;
    std::vector<stMomentPublish> published;
    std::vector<stMomentComment> comments;

private:
    void Add(std::string line, HWND hwnd, std::initializer_list<std::string> args) {
        // The window mark comes right after the operation and before the arguments: deleting m1
        // gives "delete w m1", or "delete 0 m1" without a window.
        line += hwnd ? " w" : " 0";
        for (const std::string& a : args)
            line += " " + a;
        requests.push_back(line);
    }
};

// Cards are set per detail text; the contact-id set is the organisation fake's, when given.
class FakeContactService : public IContactService {
public:
    // The organisation fake is borrowed and may be null. When given, it has to live as long as
    // contact ids are added or removed here.
    explicit FakeContactService(FakeOrgService* org = nullptr) : m_org(org) {}
    stContactCard ParseCard(const std::string& detail) override {
        // A detail text without a card gives a default-built one instead of a failure.
        auto it = cards.find(detail);
        return it == cards.end() ? stContactCard() : it->second;
    }
    std::shared_ptr<stMemberSummary> FindMemberByMobile(const std::string& mobile) override {
        auto it = byMobile.find(mobile);
        return it == byMobile.end() ? nullptr : it->second;
    }
    void AddContactId(const std::string& profileId) override {
        // Writes into the organisation fake so that its IsContactId gives the matching answer
        // afterwards. Without one the request is still recorded.
        if (m_org)
            m_org->contacts.insert(profileId);
        asked.push_back("add-id " + profileId);
    }
    void RemoveContactId(const std::string& profileId) override {
        if (m_org)
            m_org->contacts.erase(profileId);
        asked.push_back("remove-id " + profileId);
    }
    // Goes into this fake's own set; the organisation fake's IsFriendRequested reads a different
    // one, which a test fills separately.
    void AddFriendRequest(const std::string& user) override { requested.insert(user); }
    void RemoveFriendRequest(const std::string& user) override { requested.erase(user); }
    bool IsFriendRequestSent(const std::string& user) override { return requested.count(user) > 0; }
    void AddInvited(const std::string& number) override { invited.insert(number); }
    bool IsInvited(const std::string& number) override { return invited.count(number) > 0; }
    // The text is appended with its space just when there is one, so inviting 139 without a text
    // gives "invite 139". The number is not put into invited; that takes AddInvited.
    void SendInvite(const std::string& target, const std::string& text, bool add) override {
        asked.push_back(std::string(add ? "add " : "invite ") + target + (text.empty() ? "" : " " + text));
    }
    void RemoveFriend(const std::string& jid) override { asked.push_back("remove " + jid); }
    std::vector<std::shared_ptr<stPhoneContactStruct>> StoredPhoneContacts() override { return stored; }
    void QueryPhoneContacts(bool postStored) override {
        asked.push_back(postStored ? "query stored" : "query");
    }
    void QueryFriends() override { asked.push_back("friends"); }
    // One call gives one line with the whole batch, such as "numbers 138 139"; an empty batch
    // gives "numbers" alone.
    void QueryNumbers(HWND, const std::vector<std::string>& numbers) override {
        std::string line = "numbers";
        for (const std::string& n : numbers)
            line += " " + n;
        asked.push_back(line);
    }
    void WriteMatch(const std::string& luid, const std::string& profileId) override {
        matches.emplace_back(luid, profileId);
    }
    // Counts the flush and keeps matches, so a test can still read what was written before it.
    void FlushMatches() override { ++flushes; }

    // Requests in order: "add-id <id>", "remove-id <id>", "add <user>", "invite <number>",
    // "remove <jid>", "query", "query stored", "friends", "numbers <n>...".
    std::vector<std::string> asked;
    std::map<std::string, stContactCard> cards;
    std::vector<std::shared_ptr<stPhoneContactStruct>> stored;
    std::map<std::string, std::shared_ptr<stMemberSummary>> byMobile;
    std::set<std::string> requested, invited;
    std::vector<std::pair<std::string, std::string>> matches;  // (luid, profile id) in order written
    int flushes = 0;

private:
    FakeOrgService* m_org;
};

// Records each search as "<which> <text> <page>" (which: sessions, rooms, phones, members,
// profiles).
class FakeSearchService : public ISearchService {
public:
    void SearchStore(StoreSearch which, HWND, const std::string& text, int page) override {
        // Indexed by the value of StoreSearch, so the names have to follow the order of its
        // enumerators, and a new enumerator needs a name here before it is searched with.
        static const char* const names[] = {"sessions", "rooms", "phones", "members"};
        searches.push_back(std::string(names[static_cast<int>(which)]) + " " + text + " " +
                           std::to_string(page));
        stored.push_back({which, text, page});
    }
    void SearchProfiles(HWND, const std::string& key, int page) override {
        searches.push_back("profiles " + key + " " + std::to_string(page));
        profiles.push_back({key, page});
    }
    std::vector<std::string> searches;

    // The same searches as records.
    struct Stored {
        StoreSearch which;
        std::string text;
        int page;
        bool operator==(const Stored&) const = default;
    };
    // Holds the store searches; the profile searches go to profiles. The order between the two
    // kinds can be read from searches alone.
    std::vector<Stored> stored;
    std::vector<std::pair<std::string, int>> profiles;
};

// The meeting service without a core: no managers; the sign-ins and the panels it is given are kept.
class FakeMeetingService : public IMeetingService {
public:
    void Login(const std::string& displayName) override { logins.push_back(displayName); }
    // A null manager stands for a meeting core that is not there. Code that asks this fake for one
    // has to check the pointer before using it.
    IMeetingManager* MeetingManager() override { return nullptr; }
    IMemberManager* MemberManager() override { return nullptr; }
    IVideoManager* VideoManager() override { return nullptr; }
    IAudioManager* AudioManager() override { return nullptr; }
    IMeetingRecordManager* MeetingRecordManager() override { return nullptr; }
    IDocDemoManager* DocDemoManager() override { return nullptr; }
    IScreenShareManager* ScreenShareManager() override { return nullptr; }
    IMediaManager* MediaManager() override { return nullptr; }
    // The panels are borrowed pointers and the last one given replaces the one before, so passing
    // null shows as a panel taken away.
    void SetMemberPanel(IMeetingMemberPanel* panel) override { memberPanel = panel; }
    void SetAudioPanel(IMeetingMemberPanel* panel) override { audioPanel = panel; }
    void SetMediaPlayerPanel(IMediaPlayerPanel* panel) override { player = panel; }
    void SetScreenShareDisplay(IScreenShareDisplay* display) override { shareDisplay = display; }
    void SetDocDemoPanel(IDocDemoPanel* panel) override { docPanel = panel; }
    // Kept as shared pointers, which holds the demos alive as long as this fake; attaching one
    // twice lists it twice.
    void AttachDocDemo(const std::shared_ptr<IDocDemoHandler>& demo) override { attached.push_back(demo); }
    void SetPresenter(bool value) override { presenter = value; }
    bool IsPresenter() override { return presenter; }
    // The size is widened to long so that length, width and height fit in one array to compare.
    void NotifyMediaOpened(long lengthMs, int width, int height) override {
        mediaOpened.push_back({lengthMs, width, height});
    }

    std::vector<std::string> logins;
    IMeetingMemberPanel* memberPanel = nullptr;
    IMeetingMemberPanel* audioPanel = nullptr;
    IMediaPlayerPanel* player = nullptr;
    IScreenShareDisplay* shareDisplay = nullptr;
    IDocDemoPanel* docPanel = nullptr;
    std::vector<std::shared_ptr<IDocDemoHandler>> attached;
    bool presenter = false;
    std::vector<std::array<long, 3>> mediaOpened;
};

// Answers from the stored notices set here (sent, received: in the order they are listed) and
// records what it was asked.
class FakeNoticeService : public INoticeService {
public:
    std::unique_ptr<ReliableNoticeList> LoadSentNotices() override {
        // The list handed out is a copy, but its entries are shared with the test's own notices.
        ++sentLoads;
        return std::make_unique<ReliableNoticeList>(sent);
    }
    // The received notices up to the first gap, as the manager cuts them.
    std::unique_ptr<ReliableNoticeList> LoadConsecutiveNotices() override {
        return std::make_unique<ReliableNoticeList>(Run(received.begin(), received.end()));
    }
    // The stored run right below sequence, or null after "asking" (historyAsked).
    std::unique_ptr<ReliableNoticeList> GetReceiverHistoryNotices(const std::string& orgId, int64_t sequence,
                                                                  int32_t count) override {
        // Recorded before the lookup, so the request is seen whether the answer is a list or null.
        historyAsked.push_back({orgId, sequence, count});
        // Relies on received being ordered from the highest sequence down, so the first one below
        // the limit is the nearest.
        auto below = std::find_if(received.begin(), received.end(),
                                  [&](const auto& n) { return n->sequence < sequence; });
        // With 9, 8, 6, 5 stored, asking below 9 gives just 8, because 6 leaves a gap. Asking
        // below 8 finds 6 where 7 is needed and gives null.
        if (below == received.end() || (*below)->sequence != sequence - 1)
            return nullptr;
        ReliableNoticeList run = Run(below, received.end());
        // Cuts at the older end: below 7 with a count of 1, the run 6, 5 becomes 6.
        if (run.size() > static_cast<size_t>(count))
            run.resize(count);
        return std::make_unique<ReliableNoticeList>(run);
    }
    stNoticeDetail GetNoticeDetail(const std::string& noticeId) override {
        stNoticeDetail d;
        // Sent notices are searched first, and once a notice is found later ones with the same id
        // are passed over. The detail gets its own copy, so changing it leaves the stored notice
        // alone.
        for (const ReliableNoticeList* list : {&sent, &received})
            for (const auto& n : *list)
                if (n->id == noticeId && !d.notice)
                    d.notice = std::make_shared<stReliableNotice>(*n);
        // Looked up apart from the notice, so either half can be present without the other. An id
        // without receiver states leaves that pointer null, not pointing to an empty map.
        auto it = receivers.find(noticeId);
        if (it != receivers.end())
            d.receivers = std::make_shared<std::map<std::string, int>>(it->second);
        return d;
    }
    // Recorded also when offline; the result just repeats online and tells the caller whether the
    // query went out.
    bool QueryNotice(const std::string& noticeId) override {
        queried.push_back(noticeId);
        return online;
    }
    void MarkRead(const std::string& conversation) override { markedRead.push_back(conversation); }
    bool SendNotice(const std::map<std::string, int>& to, const std::string& subject,
                    const std::string& details) override {
        // The attempt is kept even when online is false and the call reports failure. The notice
        // is not added to sent, so LoadSentNotices does not show it.
        sends.push_back({to, subject, details});
        return online;
    }

    struct Send {
        std::map<std::string, int> receivers;
        std::string subject, details;
    };
    ReliableNoticeList sent, received;
    std::map<std::string, std::map<std::string, int>> receivers;  // notice id -> states
    bool online = true;
    int sentLoads = 0;
    std::vector<std::tuple<std::string, int64_t, int32_t>> historyAsked;
    std::vector<std::string> queried, markedRead;
    std::vector<Send> sends;

private:
    static ReliableNoticeList Run(ReliableNoticeList::const_iterator from,
                                  ReliableNoticeList::const_iterator to) {
        ReliableNoticeList run;
        for (auto it = from; it != to; ++it) {
            // The first notice is taken as it is, and each further one has to be exactly one lower
            // than the last: 7, 6, 4 gives 7, 6. A repeated sequence ends the run as well, and an
            // empty range gives an empty run.
            if (!run.empty() && run.back()->sequence - 1 != (*it)->sequence)
                break;
            run.push_back(*it);
        }
        return run;
    }
};

// Every fake, bundled as a window is handed the services.
struct FakeServices {
    FakeAccountService account;
    FakeOrgService org;
    FakePresenceService presence;
    FakeRoomService rooms;
    FakeSessionService sessions;
    FakeChatService chat;
    FakeFileService files;
    FakeServiceAccountService serviceAccounts;
    FakeLiveClassService liveClasses;
    FakeDocumentsService documents;  // not in the bundle unless a test puts it there
    // A real codec among the fakes, so tests with message bodies go through the actual format.
    CBodyCodec bodies;               // the real reading and writing of bodies
    FakeMomentsService moments;
    // Shares the contact ids with org above, so an id added through contacts is known to
    // org.IsContactId.
    FakeContactService contacts{&org};
    FakeSearchService search;
    FakeMeetingService meetings;
    FakeNoticeService notices;
    FakeCallService calls;  // not in the bundle unless a test puts it there
    // The bundle holds plain pointers into this struct, so the struct has to outlive the windows
    // that use it. documents and calls keep the default ClientServices gives them; a test sets
    // those two pointers itself.
    ClientServices Bundle() {
        // Designated initialisers have to follow the order in which ClientServices declares its
        // fields, so a service added here goes in at its declared place.
        return {.account = &account,
                .org = &org,
                .presence = &presence,
                .rooms = &rooms,
                .sessions = &sessions,
                .chat = &chat,
                .files = &files,
                .serviceAccounts = &serviceAccounts,
                .liveClasses = &liveClasses,
                .bodies = &bodies,
                .moments = &moments,
                .contacts = &contacts,
                .search = &search,
                .meetings = &meetings,
                .notices = &notices};
    }
};
