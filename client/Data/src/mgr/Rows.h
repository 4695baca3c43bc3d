// Reading store rows into records, shared by the store's files.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Records/MemberRecords.h"
#include "sql/Record.h"

namespace datarows {

// member_profile columns.
enum {
    // Positions run from 1 to 18 in table order; a name inserted in the middle would shift every
    // later column.
    kProfileId = 1, kJid, kAvatar, kName, kGender, kEmail, kMobile, kBirthday, kTel, kAddress, kActived,
    kPhoneticize, kType, kImproved, kEduId, kSchool, kHometown, kUserdata,
};

// The row must not be null, so callers check getRecord first. A column without a value gives an
// empty text.
inline std::string Text(const sql::Record* r, int column)
{
    const sql::Value* v = r->getValue(column);
    return v ? v->asString() : std::string();
}

// A missing value gives 0, the same as a stored 0. Where the difference matters, use getValue and
// isNull, as ReadSessionRecord does for the mention's sequence.
inline int64_t Int(const sql::Record* r, int column)
{
    const sql::Value* v = r->getValue(column);
    return v ? v->asInteger() : 0;
}

// The columns the member store reads for a member summary with its status texts.
inline std::shared_ptr<stMemberInfo> MemberFromRow(const sql::Record* r)
{
    auto m = std::make_shared<stMemberInfo>();
    // Only the summary columns are copied. Email, birthday, tel, address, school, hometown and
    // userdata are left at the struct's defaults.
    m->profileid = Int(r, kProfileId);
    m->jid = Text(r, kJid);
    m->avatar = Text(r, kAvatar);
    m->name = Text(r, kName);
    m->gender = static_cast<int>(Int(r, kGender));
    m->mobile = Text(r, kMobile);
    m->actived = Text(r, kActived);
    m->phoneticize = Text(r, kPhoneticize);
    m->type = Text(r, kType);
    m->improved = Text(r, kImproved);
    m->eduId = Text(r, kEduId);
    return m;
}

inline std::shared_ptr<stMemberOrg> MemberOrgFromRow(const sql::Record* r)
{
    auto o = std::make_shared<stMemberOrg>();
    o->memberid = Int(r, 1);
    o->orgid = Int(r, 2);
    o->profileid = Int(r, 3);
    // The order here is the column order and must match MemberOrgTexts below, or texts end up in
    // the wrong fields.
    std::string* texts[] = {&o->username, &o->no, &o->name, &o->email, &o->telnumber, &o->callnumber,
                            &o->answernumber, &o->calluserid, &o->confuserid, &o->enablecall, &o->enableconf,
                            &o->enablenotice, &o->joinstatus, &o->jointype, &o->confuserpwd, &o->noticetel,
                            &o->identityname, &o->childrenname, &o->childrelation};
    // Index 0 reads column 4 into username, and index 18 reads column 22 into childrelation. A new
    // text needs both a pointer above and a higher bound here.
    for (int i = 0; i < 19; ++i)
        *texts[i] = Text(r, 4 + i);
    return o;
}

inline std::shared_ptr<stMemberDept> MemberDeptFromRow(const sql::Record* r)
{
    auto d = std::make_shared<stMemberDept>();
    d->memberdeptid = Int(r, 1);
    d->orgid = Int(r, 2);
    d->memberid = Int(r, 3);
    d->profileid = Int(r, 4);
    d->deptid = Int(r, 5);
    d->dutyname = Text(r, 6);
    d->dutytype = Text(r, 7);
    // The weight and deptType are narrowed to int, while the ids are taken as read.
    d->weight = static_cast<int>(Int(r, 8));
    d->pathName = Text(r, 9);
    d->deptType = static_cast<int>(Int(r, 10));
    return d;
}


// The texts of a membership in the order of their columns 4 to 22.
inline std::vector<const std::string*> MemberOrgTexts(const stMemberOrg& o)
{
    // The pointers lead into the given membership and hold no copies, so it must outlive the
    // returned vector.
    return {&o.username, &o.no, &o.name, &o.email, &o.telnumber, &o.callnumber, &o.answernumber, &o.calluserid,
            &o.confuserid, &o.enablecall, &o.enableconf, &o.enablenotice, &o.joinstatus, &o.jointype,
            &o.confuserpwd, &o.noticetel, &o.identityname, &o.childrenname, &o.childrelation};
}

// Reads columns 1 to 8 by bare position, so a change in the table's column order has to be
// repeated here.
inline std::shared_ptr<stDepartment> DepartmentFromRow(const sql::Record* r)
{
    auto d = std::make_shared<stDepartment>();
    d->deptid = Int(r, 1);
    d->orgid = Int(r, 2);
    d->parentid = Int(r, 3);
    d->deptname = Text(r, 4);
    d->typeName = Text(r, 5);
    d->weight = static_cast<int>(Int(r, 6));
    d->roottype = static_cast<int>(Int(r, 7));
    d->nCount = static_cast<int>(Int(r, 8));
    return d;
}

}  // namespace datarows
