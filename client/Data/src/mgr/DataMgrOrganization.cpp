/*
 * Keeps organisations, departments, member links, memberships and a per-profile flag in local
 * tables, and answers lookups across them. Writes fill a record by column position and update or
 * add it; reads use the same positions, so both sides must change together. Methods that span
 * several tables copy the ids they need out under one lock, release it and only then take the
 * next, so no two of these table locks are nested, but the combined result is not a single
 * snapshot. Objects returned by raw pointer belong to the caller.
 */
#include "Data/DataMgr.h"
#include "Rows.h"

using namespace datarows;

namespace {

// A list of ids bound as one value: "<column> in (select value from json_each(?))".
sql::Condition InIds(const std::string& column, const std::vector<int64_t>& ids)
{
    // The ids 7 and 12 become "[7,12]", which json_each expands into rows. The statement has one
    // parameter however many ids there are, so a long list cannot hit the limit on bound
    // variables. An empty list gives "[]", which matches no row.
    std::string json = "[";
    for (size_t i = 0; i < ids.size(); ++i)
        json += (i ? "," : "") + std::to_string(ids[i]);
    json += "]";
    return sql::Condition(sql::quoteName(column) + " in (select value from json_each(?))", {json});
}

// Works on the rows of the last query, and expects the id to be the first selected column. Ids are
// added to what the set already holds; nulls are skipped and duplicates collapse.
void AddFirstValues(sql::Table& t, std::set<int64_t>& ids)
{
    for (int i = 0; i < t.recordCount(); ++i) {
        const sql::Value* v = t.getRecord(i)->getValue(0);
        if (v && !v->isNull())
            ids.insert(v->asInteger());
    }
}

}  // namespace

// Organisations.

bool CDataMgr::AddOrUpdateOrganization(stOrganization& org)
{
    CAutoLock lock(m_lockOrganization);
    if (!m_tbOrganization)
        return false;
    // The spelling is written into the caller's object, which is why org is not const. One that is
    // already filled in is kept.
    if (org.pyname.empty())
        getChsPhoneticize(org.name, org.pyname);
    sql::Record r(m_tbOrganization->fields());
    r.setInteger(1, org.orgid);
    // The order of each pointer array decides the column. The three arrays cover columns 2 to 5,
    // 10 to 14 and 16 to 30; contact, for example, is third in the second array and lands in
    // column 12. GetOrganization repeats the same arrays, so a reordering in one place alone would
    // swap fields on reading.
    const std::string* texts1[] = {&org.name, &org.pyname, &org.pyjcname, &org.abbrname};
    for (int i = 0; i < 4; ++i)
        r.setString(2 + i, *texts1[i]);
    r.setInteger(6, org.typeId);
    r.setString(7, org.email);
    r.setString(8, org.logo);
    r.setInteger(9, org.scale);
    const std::string* texts2[] = {&org.webadress, &org.descrapton, &org.contact, &org.telnumber, &org.adress};
    for (int i = 0; i < 5; ++i)
        r.setString(10 + i, *texts2[i]);
    r.setInteger(15, org.review);
    const std::string* texts3[] = {&org.reason,   &org.nametemplate, &org.enablecall, &org.enableconf,
                                   &org.enablenotice, &org.callorgid, &org.callorgpwd, &org.conforgid,
                                   &org.qrcode,   &org.keycode,      &org.agreetype,  &org.vname,
                                   &org.vcode,    &org.vlicense,     &org.auth};
    for (int i = 0; i < 15; ++i)
        r.setString(16 + i, *texts3[i]);
    return m_tbOrganization->updateoraddRecord(&r, 1) != 0;
}

bool CDataMgr::DeleteOrganization(int64_t orgid)
{
    CAutoLock lock(m_lockOrganization);
    return m_tbOrganization && m_tbOrganization->deleteRecords(1, sql::Value(orgid));
}

// Needs exactly one matching row; none or several both give null, as does a failed query.
stOrganization* CDataMgr::GetOrganization(const std::string& orgid)
{
    CAutoLock lock(m_lockOrganization);
    if (!m_tbOrganization || !m_tbOrganization->open(sql::Condition::equals("orgid", orgid)) ||
        m_tbOrganization->recordCount() != 1)
        return nullptr;
    const sql::Record* r = m_tbOrganization->getTopRecord();
    auto* org = new stOrganization;
    org->orgid = Int(r, 1);
    std::string* texts1[] = {&org->name, &org->pyname, &org->pyjcname, &org->abbrname};
    for (int i = 0; i < 4; ++i)
        *texts1[i] = Text(r, 2 + i);
    org->typeId = static_cast<int>(Int(r, 6));
    org->email = Text(r, 7);
    org->logo = Text(r, 8);
    org->scale = static_cast<int>(Int(r, 9));
    std::string* texts2[] = {&org->webadress, &org->descrapton, &org->contact, &org->telnumber, &org->adress};
    for (int i = 0; i < 5; ++i)
        *texts2[i] = Text(r, 10 + i);
    org->review = static_cast<int>(Int(r, 15));
    std::string* texts3[] = {&org->reason,   &org->nametemplate, &org->enablecall, &org->enableconf,
                             &org->enablenotice, &org->callorgid, &org->callorgpwd, &org->conforgid,
                             &org->qrcode,   &org->keycode,      &org->agreetype,  &org->vname,
                             &org->vcode,    &org->vlicense,     &org->auth};
    for (int i = 0; i < 15; ++i)
        *texts3[i] = Text(r, 16 + i);
    return org;
}

// Leaves summary untouched when the organisation is not found or the query fails, so the caller
// sees whatever it held before.
void CDataMgr::GetOrganizationName(const std::string& orgid, stOrgSummary& summary)
{
    CAutoLock lock(m_lockOrganization);
    if (!m_tbOrganization ||
        !m_tbOrganization->query("select name,pyname,typeid from " + sql::quoteName(m_tbOrganization->name()) +
                                     " where orgid=?",
                                 {orgid}))
        return;
    if (const sql::Record* r = m_tbOrganization->getTopRecord()) {
        // The positions follow the select list and start at 0, unlike the full rows from open(),
        // where the fields start at 1.
        summary.name = Text(r, 0);
        summary.pyname = Text(r, 1);
        summary.typeId = static_cast<int>(Int(r, 2));
    }
}

// Departments. Deleting org_dept rows fires the trigger, which takes the subtree with its links
// and department etags.

bool CDataMgr::AddOrUpdateDepartment(const stDepartment& dept)
{
    CAutoLock lock(m_lockDept);
    if (!m_tbDept)
        return false;
    int roottype = dept.roottype;
    // A roottype of -1 means unknown. For a root department the stored type is put back so that
    // the write does not erase it: with 2 stored and -1 passed in, 2 is written again. A
    // department with a parent skips this and is written with -1.
    if (roottype == -1 && dept.parentid == 0) {
        if (!m_tbDept->open(sql::Condition::equals("deptid", dept.deptid)))
            return false;
        const sql::Record* stored = m_tbDept->getTopRecord();
        if (!stored)
            return false;  // a root of unknown type is written only over a stored row
        if (const sql::Value* v = stored->getValue(7); v && !v->isNull())
            roottype = static_cast<int>(v->asInteger());
    }
    sql::Record r(m_tbDept->fields());
    r.setInteger(1, dept.deptid);
    r.setInteger(2, dept.orgid);
    r.setInteger(3, dept.parentid);
    r.setString(4, dept.deptname);
    r.setString(5, dept.typeName);
    r.setInteger(6, dept.weight);
    r.setInteger(7, roottype);
    r.setInteger(8, dept.nCount);
    return m_tbDept->updateoraddRecord(&r, 1) != 0;
}

bool CDataMgr::DeleteDepartment(const stDepartment& dept)
{
    CAutoLock lock(m_lockDept);
    return m_tbDept && m_tbDept->deleteRecords(1, sql::Value(dept.deptid));
}

bool CDataMgr::ClearDepartments()
{
    CAutoLock lock(m_lockDept);
    return m_tbDept && m_tbDept->deleteRecords();
}

// Matches the direct children only and relies on the trigger for the levels below them. The
// parent's own row stays.
bool CDataMgr::DeleteChildDepartments(const std::string& parentId)
{
    CAutoLock lock(m_lockDept);
    return m_tbDept && m_tbDept->deleteRecords(sql::Condition::equals("parentid", parentId));
}

// Gives null when there is no root, not an empty list.
std::vector<std::shared_ptr<stDepartment>>* CDataMgr::GetRootDepartments()
{
    CAutoLock lock(m_lockDept);
    if (!m_tbDept || !m_tbDept->open("parentid='0'") || !m_tbDept->getTopRecord())
        return nullptr;
    auto* list = new std::vector<std::shared_ptr<stDepartment>>;
    for (int i = 0; i < m_tbDept->recordCount(); ++i)
        list->push_back(DepartmentFromRow(m_tbDept->getRecord(i)));
    return list;
}

// Goes one level down and adds to ids without clearing it, so a caller can collect a whole subtree
// by calling again for each id found.
void CDataMgr::GetChildDepartmentIds(const std::string& parentId, std::set<int64_t>& ids)
{
    CAutoLock lock(m_lockDept);
    if (!m_tbDept || parentId.empty())
        return;
    if (m_tbDept->query("select deptid from " + sql::quoteName(m_tbDept->name()) + " where parentid=?", {parentId}))
        AddFirstValues(*m_tbDept, ids);
}

// Loads one department with its direct children, its member links, and the members and memberships
// behind those links. Deeper levels are not loaded. A missing department gives null, while a
// failure in one of the later tables only leaves that part of the node empty.
stAllMemSummaryDept* CDataMgr::GetDepartmentTree(const std::string& deptId)
{
    // The unique_ptr frees the half-built node on the early returns; release() hands it to the
    // caller at the end.
    auto node = std::make_unique<stAllMemSummaryDept>();
    {
        CAutoLock lock(m_lockDept);
        if (!m_tbDept ||
            !m_tbDept->open(sql::Condition("deptid=? or parentid=?", {deptId, deptId})) || !m_tbDept->getTopRecord())
            return nullptr;
        for (int i = 0; i < m_tbDept->recordCount(); ++i) {
            auto d = DepartmentFromRow(m_tbDept->getRecord(i));
            // One query brings both the department and its children, and the id separates them:
            // for "12", the row with deptid 12 is the department and the rows with parentid 12 are
            // children. The comparison is on text, so deptId must be plain decimal without leading
            // zeros.
            if (std::to_string(d->deptid) == deptId)
                node->department = d;
            else
                node->children.push_back(d);
        }
    }
    // Children can be stored without their parent's row; the query then finds rows, but there is
    // no department to return.
    if (!node->department)
        return nullptr;
    std::vector<int64_t> profileIds;
    {
        CAutoLock lock(m_lockMemberDept);
        if (m_tbMemberDept && m_tbMemberDept->open(sql::Condition::equals("deptid", deptId))) {
            for (int i = 0; i < m_tbMemberDept->recordCount(); ++i) {
                auto link = MemberDeptFromRow(m_tbMemberDept->getRecord(i));
                // AddOrUpdateMemberDept takes -1 as unknown and keeps the stored type, so a link
                // from here can be written back without losing it.
                link->deptType = -1;  // not read here
                profileIds.push_back(link->profileid);
                node->memberDepts.push_back(link);
            }
        }
    }
    {
        CAutoLock lock(m_lockMembers);
        if (m_tbMembers && m_tbMembers->open(InIds("profileid", profileIds))) {
            for (int i = 0; i < m_tbMembers->recordCount(); ++i) {
                auto m = MemberFromRow(m_tbMembers->getRecord(i));
                node->members[m->profileid] = m;
            }
        }
    }
    {
        CAutoLock lock(m_lockMemberOrg);
        // Matched by profile alone, so memberships of these people in other organisations are
        // included too.
        if (m_tbMemberOrg && m_tbMemberOrg->open(InIds("profileid", profileIds))) {
            for (int i = 0; i < m_tbMemberOrg->recordCount(); ++i)
                node->memberOrgs.push_back(MemberOrgFromRow(m_tbMemberOrg->getRecord(i)));
        }
    }
    return node.release();
}

// Member links.

bool CDataMgr::AddOrUpdateMemberDept(const stMemberDept& link)
{
    CAutoLock lock(m_lockMemberDept);
    if (!m_tbMemberDept)
        return false;
    int deptType = link.deptType;
    // An unknown type is replaced by the stored one, as for root departments. Here a missing row
    // is no obstacle: a new link is added with -1.
    if (deptType == -1 && m_tbMemberDept->open(sql::Condition::equals("memberdeptid", link.memberdeptid))) {
        if (const sql::Record* stored = m_tbMemberDept->getTopRecord()) {
            if (const sql::Value* v = stored->getValue(10); v && !v->isNull())
                deptType = static_cast<int>(v->asInteger());
        }
    }
    sql::Record r(m_tbMemberDept->fields());
    r.setInteger(1, link.memberdeptid);
    r.setInteger(2, link.orgid);
    r.setInteger(3, link.memberid);
    r.setInteger(4, link.profileid);
    r.setInteger(5, link.deptid);
    r.setString(6, link.dutyname);
    r.setString(7, link.dutytype);
    r.setInteger(8, link.weight);
    r.setString(9, link.pathName);
    r.setInteger(10, deptType);
    return m_tbMemberDept->updateoraddRecord(&r, 1) != 0;
}

bool CDataMgr::DeleteMemberDept(const stMemberDept& link)
{
    CAutoLock lock(m_lockMemberDept);
    return m_tbMemberDept && m_tbMemberDept->deleteRecords(1, sql::Value(link.memberdeptid));
}

// The flag decides what id means. True removes the links of a whole department; false removes one
// profile's links in whichever departments it has them.
bool CDataMgr::DeleteMemberFromDept(const std::string& id, bool byDepartment)
{
    CAutoLock lock(m_lockMemberDept);
    return m_tbMemberDept &&
           m_tbMemberDept->deleteRecords(sql::Condition::equals(byDepartment ? "deptid" : "profileid", id));
}

// Collects the ids tied to a department, adding to the three sets. Link ids come straight from the
// link table, but member and profile ids are reported only if their own tables hold a row for
// them. A link 5 to member 70 with no membership row yields 5 in linkIds and no 70 in memberIds.
void CDataMgr::GetDepartmentMemberLinks(const std::string& deptId, std::set<int64_t>& profileIds,
                                        std::set<int64_t>& memberIds, std::set<int64_t>& linkIds)
{
    if (deptId.empty())
        return;
    // These carry the ids from the first block to the later ones, so the link table's lock can be
    // released before the others are taken.
    std::vector<int64_t> members, profiles;
    {
        CAutoLock lock(m_lockMemberDept);
        if (!m_tbMemberDept ||
            !m_tbMemberDept->query("select memberdeptid,memberid,profileid from " +
                                       sql::quoteName(m_tbMemberDept->name()) + " where deptid=?",
                                   {deptId}) ||
            !m_tbMemberDept->getTopRecord())
            return;
        for (int i = 0; i < m_tbMemberDept->recordCount(); ++i) {
            const sql::Record* r = m_tbMemberDept->getRecord(i);
            linkIds.insert(Int(r, 0));
            members.push_back(Int(r, 1));
            profiles.push_back(Int(r, 2));
        }
    }
    {
        CAutoLock lock(m_lockMemberOrg);
        // The condition is taken apart into text and parameters because query() needs a full
        // statement with its own select list.
        sql::Condition in = InIds("memberid", members);
        if (m_tbMemberOrg &&
            m_tbMemberOrg->query("select memberid from " + sql::quoteName(m_tbMemberOrg->name()) + " where " + in.text(),
                                 in.params()))
            AddFirstValues(*m_tbMemberOrg, memberIds);
    }
    {
        CAutoLock lock(m_lockMembers);
        sql::Condition in = InIds("profileid", profiles);
        if (m_tbMembers &&
            m_tbMembers->query("select profileid from " + sql::quoteName(m_tbMembers->name()) + " where " + in.text(),
                               in.params()))
            AddFirstValues(*m_tbMembers, profileIds);
    }
}

// Memberships.

bool CDataMgr::AddOrUpdateMemberOrg(const stMemberOrg& membership)
{
    CAutoLock lock(m_lockMemberOrg);
    if (!m_tbMemberOrg)
        return false;
    sql::Record r(m_tbMemberOrg->fields());
    r.setInteger(1, membership.memberid);
    r.setInteger(2, membership.orgid);
    r.setInteger(3, membership.profileid);
    // Entry 0 goes to column 4, entry 3 to column 7, and so on; the order of the list is therefore
    // the column order.
    auto texts = MemberOrgTexts(membership);
    for (size_t i = 0; i < texts.size(); ++i)
        r.setString(4 + static_cast<int>(i), *texts[i]);
    return m_tbMemberOrg->updateoraddRecord(&r, 1) != 0;
}

// Both ids must match, so the same member id under another organisation is left alone.
bool CDataMgr::DeleteMemberOrg(const stMemberOrg& membership)
{
    CAutoLock lock(m_lockMemberOrg);
    return m_tbMemberOrg &&
           m_tbMemberOrg->deleteRecords(1, sql::Value(membership.memberid), 2, sql::Value(membership.orgid));
}

// Covers the profile's memberships in every organisation. Its department links are in another
// table and are removed through DeleteMemberFromDept.
bool CDataMgr::DeleteMemberOrgsOfProfile(const std::string& profileId)
{
    CAutoLock lock(m_lockMemberOrg);
    return m_tbMemberOrg && m_tbMemberOrg->deleteRecords(sql::Condition::equals("profileid", profileId));
}

// Gathers what hangs on one profile: its membership ids and its department link ids, both added to
// the sets passed in. The two lookups are independent, so a failure of the first does not stop the
// second. An empty id does nothing.
void CDataMgr::GetMemberIdsOfProfile(const std::string& profileId, std::set<int64_t>& memberIds,
                                     std::set<int64_t>& linkIds)
{
    if (profileId.empty())
        return;
    {
        CAutoLock lock(m_lockMemberOrg);
        if (m_tbMemberOrg &&
            m_tbMemberOrg->query("select memberid from " + sql::quoteName(m_tbMemberOrg->name()) + " where profileid=?",
                                 {profileId}))
            AddFirstValues(*m_tbMemberOrg, memberIds);
    }
    CAutoLock lock(m_lockMemberDept);
    if (m_tbMemberDept &&
        m_tbMemberDept->query(
            "select memberdeptid from " + sql::quoteName(m_tbMemberDept->name()) + " where profileid=?", {profileId}))
        AddFirstValues(*m_tbMemberDept, linkIds);
}

// The Veltis-user flag, keyed by profile id text.

bool CDataMgr::SetIsVeltiser(const std::string& key, bool isVeltiser)
{
    CAutoLock lock(m_lockIsVeltiser);
    if (!m_tbIsVeltiser)
        return false;
    sql::Record r(m_tbIsVeltiser->fields());
    r.setString(1, key);
    r.setBool(2, isVeltiser);
    return m_tbIsVeltiser->updateoraddRecord(&r, 1) > 0;
}

// False covers a stored false as well as an unknown key, a missing table and a failed lookup; the
// caller cannot tell these apart.
bool CDataMgr::IsVeltiser(const std::string& key)
{
    CAutoLock lock(m_lockIsVeltiser);
    if (!m_tbIsVeltiser || !m_tbIsVeltiser->open(sql::Condition::equals("jid", key)))
        return false;
    const sql::Record* r = m_tbIsVeltiser->getTopRecord();
    return r && r->getValue(2)->asBool();
}
