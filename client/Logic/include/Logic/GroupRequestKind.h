// The kinds of the organisation service's requests: each request's IQ context, the kind its
// answer is parsed by and the key its entity tags are stored under.
#pragma once

namespace GroupRequestKind {
constexpr int MemberSummaryByJid = 1;
constexpr int Profile = 2;
constexpr int MemberProfile = 4;  // by profile id or by mobile number
constexpr int ModifyMember = 5;
constexpr int Org = 7;
constexpr int ImproveProfile = 10;
constexpr int UserName = 11;
constexpr int SearchOrgSummary = 12;
constexpr int AddOrgJoin = 13;
constexpr int AddMemberJoin = 14;
constexpr int AddMemberApply = 15;
constexpr int RemoveMemberApply = 16;
constexpr int RemoveMemberJoin = 17;
constexpr int OrgSummary = 18;
constexpr int BindMobile = 19;
constexpr int LoginStatus = 22;
constexpr int MemberApplyInfo = 23;
constexpr int Feedback = 24;
constexpr int ProfileSummary = 26;
constexpr int DeptRoot = 29;
constexpr int GetVerifyCode = 31;
constexpr int ConfirmVerifyCode = 32;
constexpr int AddProfile = 33;
constexpr int ModifyPassword = 34;
constexpr int ResetPassword = 35;  // sent as ModifyPassword, answered under this context
constexpr int SearchProfile = 36;
constexpr int ModifyMemberJoin = 37;
constexpr int IsInSameOrg = 38;
constexpr int ProfileMobile = 39;
constexpr int LoginUrl = 40;
constexpr int OrgAdminByProfile = 41;
constexpr int BindBig = 42;
constexpr int DeptMembers = 43;
}  // namespace GroupRequestKind
