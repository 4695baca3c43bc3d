/*
 * Builds the organisation entries of a profile card from memberships, departments and a lookup of
 * organisations. For each membership BuildOrgEntries derives the kind, finds the user's own
 * membership in the same organisation to decide on masking, and gathers the departments as lines
 * or as one joined text. The finished entries are sorted last.
 */
#include "ProfileLogic/OrgEntries.h"

#include <algorithm>

#include <QString>

namespace {

bool Has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// Someone who is both teacher and parent does not count as a parent here, in line with
// OrgEntryKindOf, which tests for the teacher first.
bool IsParent(const std::string& identity) { return Has(identity, "家长") && !Has(identity, "老师"); }

}  // namespace

OrgEntryKind OrgEntryKindOf(int orgType, const std::string& identity) {
    switch (orgType) {
    case OrgType::Company: return kCompanyEntry;
    case OrgType::School:
        return Has(identity, "老师") ? kTeacherEntry : Has(identity, "家长") ? kParentEntry : kOtherEntry;
    case OrgType::Family: return kFamilyEntry;
    default: return kOtherEntry;
    }
}

std::string EntryTelephone(const stMemberOrg& membership, const std::string& ownProfileId,
                           const stMemberOrg* ownInSameOrg) {
    const std::string& phone = membership.telnumber;
    // All four conditions are needed: the user's own number, a teacher's, or one seen without a
    // parent membership of the same organisation stays whole.
    const bool masked = std::to_string(membership.profileid) != ownProfileId &&
                        IsParent(membership.identityname) && ownInSameOrg &&
                        IsParent(ownInSameOrg->identityname);
    if (!masked)
        return phone;
    // "13800001234" reads "1380000****"; a number shorter than four characters, even an empty one,
    // reads "****", as the subtraction would otherwise wrap around.
    return (phone.size() < 4 ? std::string() : phone.substr(0, phone.size() - 4)) + "****";
}

std::vector<OrgEntry> BuildOrgEntries(const std::vector<std::shared_ptr<stMemberOrg>>& memberships,
                                      const std::vector<std::shared_ptr<stMemberDept>>& depts,
                                      const FindOrgFn& findOrg, const std::string& ownProfileId,
                                      const std::vector<std::shared_ptr<stMemberOrg>>& ownMemberships) {
    std::vector<OrgEntry> entries;
    for (const std::shared_ptr<stMemberOrg>& membership : memberships) {
        if (!membership)
            continue;
        // An empty lookup function counts as nothing cached, so it yields no entries.
        const std::shared_ptr<stOrganization> org =
            findOrg ? findOrg(std::to_string(membership->orgid)) : nullptr;
        if (!org)
            continue;
        OrgEntry entry;
        entry.kind = OrgEntryKindOf(org->typeId, membership->identityname);
        entry.orgType = org->typeId;
        entry.phonetic = org->pyname;
        entry.memberId = std::to_string(membership->memberid);
        entry.orgName = org->name;
        entry.name = membership->name;
        entry.email = membership->email;
        entry.childrenName = membership->childrenname;
        entry.childrenRelation = membership->childrelation;
        // the user's own membership in the same organisation: the first one of it
        const stMemberOrg* own = nullptr;
        for (const std::shared_ptr<stMemberOrg>& mine : ownMemberships)
            if (mine && mine->orgid == membership->orgid) {
                // The plain pointer stays valid because ownMemberships holds the object throughout
                // the call.
                own = mine.get();
                break;
            }
        entry.telephone = EntryTelephone(*membership, ownProfileId, own);
        for (const std::shared_ptr<stMemberDept>& dept : depts) {
            if (!dept || dept->orgid != membership->orgid)
                continue;
            // Family entries match neither branch and get no department texts.
            if (entry.kind == kCompanyEntry || entry.kind == kOtherEntry || entry.kind == kTeacherEntry) {
                const OrgEntryLine line{dept->pathName, dept->dutyname};
                // Primary departments go to the front, so of two the later one stands first; the
                // others keep the order of depts.
                if (dept->deptType == DeptLinkType::Primary)
                    entry.lines.insert(entry.lines.begin(), line);
                else
                    entry.lines.push_back(line);
                // Must grow with each line added: two departments make 140. A parent's joined
                // classes add no height.
                entry.extraHeight += kOrgEntryLineHeight;
            } else if (entry.kind == kParentEntry) {
                entry.classes += (entry.classes.empty() ? "" : ",") + dept->pathName;
            }
        }
        entries.push_back(std::move(entry));
    }
    // The stable sort keeps the order of memberships for entries equal in type and phonetic name.
    std::stable_sort(entries.begin(), entries.end(), [](const OrgEntry& a, const OrgEntry& b) {
        if (a.orgType != b.orgType)
            return a.orgType < b.orgType;
        // QString compares without regard to case beyond ASCII too; the strict less-than is what
        // the sort requires.
        return QString::fromStdString(a.phonetic)
                   .compare(QString::fromStdString(b.phonetic), Qt::CaseInsensitive) < 0;
    });
    return entries;
}
