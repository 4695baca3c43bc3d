// The organisation entries of a profile: one per membership of a cached organisation, its kind
// (which template draws it), the texts it shows with a parent's telephone masked for other parents,
// its department or class lines and how much taller they make it, in the card's order. UI-free.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Records/OrgRecords.h"

// The kinds of entry, and the templates' numbers: 3 and 4 are the lines inside an entry.
enum OrgEntryKind {
    kCompanyEntry = 0,
    kTeacherEntry = 1,
    kParentEntry = 2,
    kDepartmentLine = 3,
    kClassLine = 4,
    kFamilyEntry = 5,
    kOtherEntry = 6,
};
inline constexpr int kOrgEntryLineHeight = 70;

// The kind of a membership from its organisation's type (0 company, 1 school, 2 family) and the
// identity name ("老师" a teacher, "家长" a parent).
OrgEntryKind OrgEntryKindOf(int orgType, const std::string& identity);

// The telephone as the user sees it: all but the last four characters and "****" when the member
// is another parent of a school the user is a parent of; whole otherwise.
std::string EntryTelephone(const stMemberOrg& membership, const std::string& ownProfileId,
                           const stMemberOrg* ownInSameOrg);

struct OrgEntryLine {
    std::string name;  // the department's or class's path name
    std::string duty;
};
struct OrgEntry {
    OrgEntryKind kind = kOtherEntry;
    int orgType = OrgType::Unknown;
    std::string phonetic;  // the organisation's, for the order
    std::string memberId;  // sent back with a change of the entry
    std::string orgName, name, email, telephone, childrenName, childrenRelation;
    std::vector<OrgEntryLine> lines;  // departments (kinds 0 and 6) or classes (kind 1)
    std::string classes;              // a parent's classes joined by ","
    int extraHeight = 0;              // what the lines add to the template's height
};

// Looks an organisation up by its decimal id; null when it is not cached.
using FindOrgFn = std::function<std::shared_ptr<stOrganization>(const std::string& orgId)>;
// The entries of a profile: memberships of organisations not cached are left out; a department
// of type 0 goes on top of the lines; sorted by organisation type, then phonetic name (without
// regard to case).
std::vector<OrgEntry> BuildOrgEntries(const std::vector<std::shared_ptr<stMemberOrg>>& memberships,
                                      const std::vector<std::shared_ptr<stMemberDept>>& depts,
                                      const FindOrgFn& findOrg, const std::string& ownProfileId,
                                      const std::vector<std::shared_ptr<stMemberOrg>>& ownMemberships);
