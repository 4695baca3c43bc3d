/*
 * Copies the service's table rows, column by column, into the records that the store writes and
 * the windows receive. ReadSummary fills the fields that member records share, and the info and
 * detail readers call it first and then add or replace their own. The readers write nothing to the
 * store and leave modify flags alone; callers set those through ModifyFlag, which decides between
 * writing and deleting a row. The organisation summary has its own reader, plus a conversion to
 * the full record for storing.
 */
#include "GroupMemberRows.h"

#include <cstdlib>

namespace grouprows {

std::string BareJidOf(const std::string& user) { return user + "@z"; }

// A complete answer lists what exists, so its rows all count as present. In a partial one each row
// says what happened to it, and callers delete the record when the flag is -1: status "206" with
// "modify-flag" -1 gives -1, but the same row under "200" gives 1.
int ModifyFlag(const stTableRow& row, const std::string& status) {
    return status == "200" ? 1 : static_cast<int>(row.GetInt("modify-flag"));
}

void ReadSummary(const stTableRow& row, stMemberSummary& out) {
    out.profileid = row.GetInt("profile-id");
    // This JID is built from the profile id, so a row with "profile-id" 123 gives "123@z".
    // ReadMemberInfo replaces it, while ReadDetail keeps it.
    out.jid = BareJidOf(row.Get("profile-id"));
    out.avatar = row.Get("avatar");
    out.name = row.Get("name");
    out.gender = static_cast<int>(row.GetInt("sex"));
    out.mobile = row.Get("mobile");
    out.phoneticize = row.Get("py-name");
    out.type = row.Get("type");
    out.userdata = row.Get("pyjc-name");
}

void ReadMemberInfo(const stTableRow& row, stMemberInfo& out) {
    ReadSummary(row, out);
    // Has to follow ReadSummary, which has just set the JID from the profile id. Lookups by
    // account use the user name, so the stored record needs this form.
    out.jid = BareJidOf(row.Get("user-name"));
    // The record has no fields of its own for these two numbers: the office-style "tel" goes here
    // and "s-mobile" into the second reserved field.
    out.reserved1 = row.Get("tel");
    out.actived = row.Get("actived");
    out.improved = row.Get("improved");
    out.eduId = row.Get("edu-id");
    out.reserved2 = row.Get("s-mobile");
}

void ReadDetail(const stTableRow& row, stMemberDetailInfo& out) {
    ReadSummary(row, out);
    out.email = row.Get("email");
    out.birthday = row.Get("birthday");
    out.tel = row.Get("tel");
    out.address = row.Get("address");
    out.actived = row.Get("actived");
    out.hometown = row.Get("hometown");
    out.school = row.Get("school");
}

// The three ids and the user name come first; all the remaining columns are kept as text,
// including the enable switches.
void ReadMemberOrg(const stTableRow& row, stMemberOrg& out) {
    out.memberid = row.GetInt("member-id");
    out.orgid = row.GetInt("org-id");
    out.profileid = row.GetInt("profile-id");
    out.username = row.Get("user-name");
    out.no = row.Get("no");
    out.name = row.Get("name");
    out.email = row.Get("email");
    out.telnumber = row.Get("tel-office");
    out.callnumber = row.Get("call-number");
    out.answernumber = row.Get("answer-number");
    out.calluserid = row.Get("call-userid");
    out.confuserid = row.Get("conf-userid");
    out.confuserpwd = row.Get("conf-userpwd");
    out.enablecall = row.Get("enable-call");
    out.enableconf = row.Get("enable-conf");
    out.enablenotice = row.Get("enable-notice");
    out.jointype = row.Get("join-type");
    out.noticetel = row.Get("notice-tel");
    out.identityname = row.Get("identity-name");
    out.childrenname = row.Get("children-name");
    out.childrelation = row.Get("childeren-relationship");
}

// The department sync passes false because the link type is not taken from its rows, while the
// member profile answer passes true and gets the number from "type".
void ReadMemberDept(const stTableRow& row, stMemberDept& out, bool withType) {
    out.memberdeptid = row.GetInt("member-dept-id");
    out.profileid = row.GetInt("profile-id");
    out.memberid = row.GetInt("member-id");
    out.orgid = row.GetInt("org-id");
    out.deptid = row.GetInt("dept-id");
    out.dutyname = row.Get("duty-name");
    out.dutytype = row.Get("duty-type");
    out.weight = static_cast<int>(row.GetInt("weight"));
    out.pathName = row.Get("path-name");
    out.deptType = withType ? static_cast<int>(row.GetInt("type")) : DeptLinkType::Unknown;
}

// The modify flag is not set here. The member sync also overwrites the root type after this call,
// so the value read is kept only for rows of the top-level department answer.
void ReadDepartment(const stTableRow& row, stDepartment& out) {
    out.deptid = row.GetInt("dept-id");
    out.orgid = row.GetInt("org-id");
    out.parentid = row.GetInt("parent-id");
    out.weight = static_cast<int>(row.GetInt("weight"));
    out.roottype = static_cast<int>(row.GetInt("root-type"));
    out.nCount = static_cast<int>(row.GetInt("count"));
    out.deptname = row.Get("name");
    out.typeName = row.Get("type");
}

// "type" is a number for an organisation, while ReadDepartment keeps the same column as text.
void ReadOrganization(const stTableRow& row, stOrganization& out) {
    out.orgid = row.GetInt("org-id");
    out.name = row.Get("name");
    out.pyname = row.Get("py-name");
    out.pyjcname = row.Get("pyjc-name");
    out.abbrname = row.Get("abbr-name");
    out.typeId = static_cast<int>(row.GetInt("type"));
    out.email = row.Get("email");
    out.logo = row.Get("logo");
    out.scale = static_cast<int>(row.GetInt("scale"));
    out.webadress = row.Get("web-address");
    out.descrapton = row.Get("description");
    out.contact = row.Get("contact");
    out.telnumber = row.Get("tel");
    out.adress = row.Get("address");
    out.review = static_cast<int>(row.GetInt("review"));
    out.auth = row.Get("auth");
    out.reason = row.Get("reason");
    out.nametemplate = row.Get("name-template");
    out.enablecall = row.Get("enable-call");
    out.enableconf = row.Get("enable-conf");
    out.enablenotice = row.Get("enable-notice");
    out.callorgid = row.Get("call-orgid");
    out.callorgpwd = row.Get("call-orgpwd");
    out.conforgid = row.Get("conf-orgid");
    out.qrcode = row.Get("qr-code");
    out.keycode = row.Get("key-code");
    out.agreetype = row.Get("agree-type");
    out.vname = row.Get("v-name");
    out.vcode = row.Get("v-code");
    out.vlicense = row.Get("v-license");
}

// The organisation id stays text here, unlike in the full record, and the member count is text as
// well.
void ReadOrgSummary(const stTableRow& row, stOrgSummary& out) {
    out.orgid = row.Get("org-id");
    out.name = row.Get("name");
    out.logo = row.Get("logo");
    out.auth = row.Get("auth");
    out.agreetype = row.Get("agree-type");
    out.mbrcount = row.Get("mbr-count");
    out.typeId = static_cast<int>(row.GetInt("type"));
    out.pyname = row.Get("py-name");
}

// Fills just the columns a summary has, so storing the result over a full record would blank the
// others; ParseOrgSummary merges it first. The member count is dropped, and an id that does not
// start with a number becomes 0.
stOrganization OrganizationOf(const stOrgSummary& summary) {
    stOrganization org;
    // The text id "57" becomes 57, the numeric key the store uses for organisations.
    org.orgid = std::strtoll(summary.orgid.c_str(), nullptr, 10);
    org.name = summary.name;
    org.logo = summary.logo;
    org.auth = summary.auth;
    org.agreetype = summary.agreetype;
    org.typeId = summary.typeId;
    org.pyname = summary.pyname;
    org.scale = 0;
    return org;
}

}  // namespace grouprows
