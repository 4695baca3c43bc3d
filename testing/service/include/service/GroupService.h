// The organisation service "group.z" of the scripted service ("operate" in "jabber:iq:group"):
// organisations with nested departments, profiles, memberships and department links, answered in
// the service's table form with entity tags per part (a version: "v<n>"; an older tag gets the rows
// changed since, "206", or "204" when nothing changed), MD5 digests of the id sets, the "301" reset
// of the department tree, and the account requests (verification codes, registration, passwords),
// which it also takes before login on a plain stream.
//
// Install it with svc.AddHandler("operate", "jabber:iq:group", service). Its own lock guards its
// data: tests may change the fixture at any time; it never calls the scripted service.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "service/ScriptedService.h"
#include "service/StanzaHandler.h"

namespace vt::svc {

// Column -> value; the columns each kind of row carries are those the service writes.
using GroupRow = std::map<std::string, std::string>;

class GroupService : public StanzaHandler {
public:
    // One request as the service read it.
    struct Request {
        std::string type;  // "get" / "set"
        std::string app, oper, user, ser, data, version;
        bool beforeLogin = false;
        std::vector<std::string> etags;             // per item ("" when none)
        std::vector<std::vector<GroupRow>> tables;  // per item, its tables (plain-table form: one)
        std::vector<GroupRow> plainRows;            // every row of the first item's first table
        std::string columns;                        // that table's "p": the columns asked
    };

    GroupService();

    // --- the fixture (ids are decimal texts; a missing column reads "")
    void AddOrg(GroupRow org);    // "org-id", "name", "key-code", "admin" (a profile id) ...
    void AddDept(GroupRow dept);  // "dept-id", "org-id", "parent-id" ("0": top level), "name" ...
    // "profile-id", "user-name", "name", "mobile" ..., and "password" (kept apart, for the account requests)
    void AddProfile(GroupRow profile);
    // A profile joins an organisation and one of its departments; returns the member id.
    std::string AddMember(const std::string& profileId, const std::string& orgId, const std::string& deptId);
    // A realistic organisation: departments nested `depth` levels with `fanOut` children each, every
    // department with `membersPerDept` generated members. Returns its department ids, top first.
    std::vector<std::string> AddFixtureOrg(const std::string& orgId, const std::string& name, int depth,
                                           int fanOut, int membersPerDept);
    // `count` generated members in one department; returns their profile ids.
    std::vector<std::string> AddDeptMembers(const std::string& deptId, int count);

    // --- changes (each gets a new version, so older tags see it)
    void RemoveMember(const std::string& memberId);  // the membership and its links
    void RemoveDept(const std::string& deptId);
    void UpdateProfile(const std::string& profileId, const GroupRow& changes);
    void UpdateOrg(const std::string& orgId, const GroupRow& changes);
    void UpdateMember(const std::string& memberId,
                      const GroupRow& changes);  // "enable-call", "identity-name" ...
    void ResetDeptRoot();                        // the next get-dept-root without ser "301" is answered "301"
    void SetJoinLimitReached(const std::string& profileId);  // joins answer item status "403"
    // An application of the profile to the organisation (status 0 pending, 1 accepted, -1 refused);
    // returns its id.
    std::string AddApplication(const std::string& profileId, const std::string& orgId, int status);
    // The status get-login-status answers for the profile (default 1); a profile at 0 goes to 3 once
    // its "improve-profile" modification arrives.
    void SetLoginStatus(const std::string& profileId, int status);

    // --- accounts
    void SetVerifyCode(const std::string& code);       // the code every get-vc issues (default "246810")
    void RefuseVerifyCode(const std::string& mobile);  // get-vc answers "forbidden"
    std::string PasswordOf(const std::string& mobile) const;
    // An account of an earlier run (a registration, a changed password): its password, and its
    // profile (named by its number) unless there is one; ids given out later follow its id.
    void KeepAccount(const std::string& profileId, const std::string& mobile, const std::string& password);
    std::vector<std::string> CodesSentTo(const std::string& mobile) const;

    // --- what the service saw and holds
    std::vector<Request> Requests() const;
    std::vector<Request> RequestsOf(const std::string& oper) const;
    std::vector<std::string> Violations() const;
    std::vector<std::string> Feedback() const;
    GroupRow Profile(const std::string& profileId) const;
    GroupRow Org(const std::string& orgId) const;
    std::vector<GroupRow> Memberships(const std::string& profileId) const;  // current ones
    std::vector<std::string> Applications(const std::string& profileId) const;
    std::vector<std::string> DeptMembers(const std::string& deptId) const;  // profile ids of its links
    static std::string Digest(const std::set<int64_t>& ids);

    bool Handle(ServiceContext& ctx, const gloox::Tag& stanza, const gloox::Tag& child) override;
    bool AcceptsBeforeLogin() const override { return true; }

private:
    struct Entry {
        GroupRow row;
        int64_t version = 0;
        bool deleted = false;
    };
    using Table = std::map<std::string, Entry>;  // by id

    std::string NextId();
    void Touch(Entry& e, bool deleted = false);
    std::string AddMemberLocked(const std::string& profileId, const std::string& orgId,
                                const std::string& deptId);
    void RemoveMemberLocked(const std::string& memberId);

    mutable std::mutex m_mutex;
    int64_t m_version = 1;
    int64_t m_nextId = 900000000;
    Table m_orgs, m_depts, m_profiles, m_members, m_links, m_applies;
    std::set<std::string> m_joinLimit;
    std::map<std::string, int> m_loginStatus;  // by profile id
    bool m_rootReset = false;
    std::string m_code = "246810";
    std::set<std::string> m_refused;
    std::map<std::string, std::vector<std::string>> m_codesSent;
    std::map<std::string, std::string> m_passwords;  // mobile -> password
    // the accounts the request being answered registered or gave a new password: login (the number),
    // password and JID node (the profile's user name)
    std::vector<Account> m_newPasswords;
    std::vector<Request> m_requests;
    std::vector<std::string> m_violations;
    std::vector<std::string> m_feedback;

    friend class GroupAnswers;
};

}  // namespace vt::svc
