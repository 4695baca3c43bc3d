// Readers of the organisation service's member and department rows into the store's records.
#pragma once

#include <string>

#include "Logic/GroupPayload.h"
#include "Records/MemberRecords.h"

namespace grouprows {

// "<user>@z"
std::string BareJidOf(const std::string& user);
// modify flag of a row: 1 in a complete answer ("200"), else its "modify-flag"
int ModifyFlag(const stTableRow& row, const std::string& status);

void ReadSummary(const stTableRow& row, stMemberSummary& out);  // JID from "profile-id"
void ReadMemberInfo(const stTableRow& row, stMemberInfo& out);  // JID from "user-name"
void ReadDetail(const stTableRow& row, stMemberDetailInfo& out);
void ReadMemberOrg(const stTableRow& row, stMemberOrg& out);
void ReadMemberDept(const stTableRow& row, stMemberDept& out, bool withType);
void ReadDepartment(const stTableRow& row, stDepartment& out);
void ReadOrganization(const stTableRow& row, stOrganization& out);
void ReadOrgSummary(const stTableRow& row, stOrgSummary& out);
stOrganization OrganizationOf(const stOrgSummary& summary);

}  // namespace grouprows
