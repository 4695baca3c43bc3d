// Organisations, departments, member links and memberships, and the Veltis-user flags. Ids given
// as texts are decimal. Deleting org_dept rows fires the trigger, which takes the subtree with its
// links and department etags.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Data/TableDefinitions.h"
#include "Records/MemberRecords.h"
#include "Records/OrgRecords.h"
#include "Data/StoreTable.h"

class COrganizationStore {
public:
    explicit COrganizationStore(CPinyinLookup& pinyin) : m_pinyin(pinyin) {}

    void Open(sql::Database& account);
    void Release();
    std::shared_ptr<sql::Table> DepartmentTable();
    std::shared_ptr<sql::Table> MemberDeptTable();
    // The delete trigger of org_dept, which also clears the etag table's department keys.
    void CreateDeptDeleteTrigger(sql::Database& account, const std::string& etagTable);

    bool AddOrUpdateOrganization(stOrganization& org);
    bool DeleteOrganization(int64_t orgid);
    std::unique_ptr<stOrganization> GetOrganization(const std::string& orgid);
    void GetOrganizationName(const std::string& orgid, stOrgSummary& summary);

    bool AddOrUpdateDepartment(const stDepartment& dept);
    bool DeleteDepartment(const stDepartment& dept);
    bool ClearDepartments();
    bool DeleteChildDepartments(const std::string& parentId);
    std::unique_ptr<std::vector<std::shared_ptr<stDepartment>>> GetRootDepartments();
    void GetChildDepartmentIds(const std::string& parentId, std::set<int64_t>& ids);
    // The department with its direct children and its member links (their department type not
    // read); null when the department is not stored.
    std::unique_ptr<stAllMemSummaryDept> GetDepartmentNode(const std::string& deptId);

    bool AddOrUpdateMemberDept(const stMemberDept& link);
    // Each link in turn: modify flag -1 as DeleteMemberDept, else as AddOrUpdateMemberDept; in runs
    // under one hold of the table, the stored links of a run found by one look-up. False when one
    // was not written or stopping() (asked before each) said stop.
    bool WriteMemberDepts(const std::vector<std::shared_ptr<stMemberDept>>& links,
                          const std::function<bool()>& stopping);
    bool DeleteMemberDept(const stMemberDept& link);
    bool DeleteMemberFromDept(const std::string& id, bool byDepartment);
    // The ids of the department's links with the member and profile ids they name; false when it has
    // none.
    bool ReadDepartmentLinks(const std::string& deptId, std::set<int64_t>& linkIds,
                             std::vector<int64_t>& memberIds, std::vector<int64_t>& profileIds);

    bool AddOrUpdateMemberOrg(const stMemberOrg& membership);
    // Each membership in turn: modify flag -1 as DeleteMemberOrg, else as AddOrUpdateMemberOrg; in
    // runs under one hold of the table, the stored members of a run found by one look-up. False
    // when one was not written or stopping() (asked before each) said stop.
    bool WriteMemberOrgs(const std::vector<std::shared_ptr<stMemberOrg>>& memberships,
                         const std::function<bool()>& stopping);
    bool DeleteMemberOrg(const stMemberOrg& membership);
    bool DeleteMemberOrgsOfProfile(const std::string& profileId);
    void GetMemberIdsOfProfile(const std::string& profileId, std::set<int64_t>& memberIds,
                               std::set<int64_t>& linkIds);
    // The memberships of the profile ids.
    void ReadMemberOrgsOfProfiles(const std::vector<int64_t>& profileIds,
                                  std::vector<std::shared_ptr<stMemberOrg>>& memberships);
    // Those of the member ids that have a membership.
    void CollectMemberIds(std::vector<int64_t> among, std::set<int64_t>& stored);
    // The memberships and the department links the condition finds.
    void ReadMembershipsWhere(const sql::Condition& where,
                              std::vector<std::shared_ptr<stMemberOrg>>& memberships,
                              std::vector<std::shared_ptr<stMemberDept>>& links);

    bool SetIsVeltiser(const std::string& key, bool isVeltiser);
    bool IsVeltiser(const std::string& key);
    // Every stored flag by its key, as IsVeltiser reads each; false when the table cannot be read.
    bool GetVeltiserFlags(std::map<std::string, bool>& flags);

private:
    // r: a record of the table's definition with every value null
    bool AddOrUpdateMemberDept(sql::Table& t, const stMemberDept& link, bool stored, sql::Record& r);

    CPinyinLookup& m_pinyin;
    CStoreTable m_dept{kRankDepartments, "org_dept", definition_org_dept};
    CStoreTable m_memberDept{kRankMemberDepts, "org_member_department", definition_org_member_department};
    CStoreTable m_organization{kRankOrganizations, "organization", definition_organization};
    CStoreTable m_memberOrg{kRankMemberOrgs, "org_member_Org", definition_org_member_Org};
    CStoreTable m_isVeltiser{kRankIsVeltiser, "org_isVeltiser", definition_org_isVeltiser};
    std::shared_ptr<sql::Trigger> m_deptDelete;
};
