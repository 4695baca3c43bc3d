// Organisation records of the organisation service, as the store reads and writes them. A field
// and the column it is stored in carry the same name.
#pragma once

#include <cstdint>
#include <string>

// The type of a member's place in a department.
namespace DeptLinkType {
constexpr int Unknown = -1;
constexpr int Primary = 0;  // listed before the member's other departments
}  // namespace DeptLinkType

// One member's place in one department (org_member_department).
struct stMemberDept {
    int64_t memberdeptid = 0;
    int64_t profileid = 0;
    int64_t memberid = 0;
    int64_t orgid = 0;
    int64_t deptid = 0;
    std::string dutyname;
    std::string dutytype;
    int weight = 0;
    std::string pathName;
    int modifyFlag = 0;  // not stored; -1 for a link the server reports deleted
    int deptType = DeptLinkType::Unknown;
};

// One membership of a profile in an organisation (org_member_Org).
struct stMemberOrg {
    int64_t memberid = 0;
    int64_t orgid = 0;
    int64_t profileid = 0;
    std::string username;
    std::string no;
    std::string name;
    std::string email;
    std::string telnumber;
    std::string callnumber;
    std::string answernumber;
    std::string calluserid;
    std::string confuserid;
    std::string confuserpwd;
    std::string enablecall;
    std::string enableconf;
    std::string enablenotice;
    std::string joinstatus;
    std::string jointype;
    std::string noticetel;
    std::string identityname;
    std::string childrenname;
    std::string childrelation;
    int modifyFlag = 0;  // not stored
};

namespace DeptRootType {
constexpr int Unknown = -1;
}  // namespace DeptRootType

// One department (org_dept). parentid 0 marks a root.
struct stDepartment {
    int modifyFlag = 0;  // not stored; -1 for a department the server reports deleted
    int64_t deptid = 0;
    int64_t orgid = 0;
    int64_t parentid = 0;
    int weight = 0;
    int roottype = DeptRootType::Unknown;
    int nCount = 0;
    std::string deptname;
    std::string typeName;  // column typename
};

// The type of an organisation.
namespace OrgType {
constexpr int Unknown = -1;
constexpr int Company = 0;
constexpr int School = 1;
constexpr int Family = 2;
}  // namespace OrgType

// One organisation (organization).
struct stOrganization {
    int64_t orgid = 0;
    std::string name;
    std::string pyname;
    std::string pyjcname;
    std::string abbrname;
    int typeId = OrgType::Unknown;  // column typeid
    std::string email;
    std::string logo;
    int scale = 0;
    std::string reserved1;  // not stored
    std::string webadress;
    std::string descrapton;
    std::string contact;
    std::string telnumber;
    std::string adress;
    int review = 0;
    std::string auth;
    std::string reason;
    std::string nametemplate;
    std::string enablecall;
    std::string enableconf;
    std::string enablenotice;
    std::string callorgid;
    std::string callorgpwd;
    std::string conforgid;
    std::string qrcode;
    std::string keycode;
    std::string agreetype;
    std::string reserved2;  // not stored
    std::string vname;
    std::string vcode;
    std::string vlicense;
};

// An organisation summary of the organisation service's searches; the store fills the first three.
struct stOrgSummary {
    std::string name;
    std::string pyname;
    int typeId = OrgType::Company;
    std::string orgid;
    std::string logo;
    std::string auth;
    std::string agreetype;
    std::string mbrcount;  // member count as the service writes it
};
