#include "Data/OrganizationStore.h"

#include <algorithm>

#include "Rows.h"

using namespace datarows;

void COrganizationStore::Open(sql::Database& account) {
    m_dept.Open(account);
    m_memberDept.Open(account);
    m_organization.Open(account);
    m_memberOrg.Open(account);
    m_isVeltiser.Open(account);
}

void COrganizationStore::Release() {
    m_deptDelete.reset();
    m_dept.Release();
    m_memberDept.Release();
    m_organization.Release();
    m_memberOrg.Release();
    m_isVeltiser.Release();
}

std::shared_ptr<sql::Table> COrganizationStore::DepartmentTable() {
    CAutoLock lock(m_dept.Lock());
    return m_dept.Shared();
}

std::shared_ptr<sql::Table> COrganizationStore::MemberDeptTable() {
    CAutoLock lock(m_memberDept.Lock());
    return m_memberDept.Shared();
}

void COrganizationStore::CreateDeptDeleteTrigger(sql::Database& account, const std::string& etagTable) {
    std::shared_ptr<sql::Table> dept = DepartmentTable(), memberDept = MemberDeptTable();
    if (!dept || !memberDept)
        return;
    // Fixed text: the rows come from OLD, never from a caller.
    std::string body = "Delete From " + dept->name() + " where parentid=OLD.deptid;" + "Delete From " +
                       etagTable + " where key like '50_30___'||OLD.deptid;" + "Delete From " +
                       memberDept->name() + " where deptid=OLD.deptid";
    m_deptDelete = std::make_shared<sql::Trigger>(account.getHandle(), "Trg_AftDeptDel", dept->name(),
                                                  sql::trigger_after, sql::trigger_delete, body);
    m_deptDelete->create();
}

// Organisations.

bool COrganizationStore::AddOrUpdateOrganization(stOrganization& org) {
    CAutoLock lock(m_organization.Lock());
    sql::Table* t = m_organization.Get();
    if (!t)
        return false;
    if (org.pyname.empty())
        Phoneticize(m_pinyin, org.name, org.pyname);
    sql::Record r(t->fields());
    WriteOrganization(org, r);
    return t->updateoraddRecord(&r, 1) != 0;
}

bool COrganizationStore::DeleteOrganization(int64_t orgid) {
    CAutoLock lock(m_organization.Lock());
    sql::Table* t = m_organization.Get();
    return t && t->deleteRecords(1, sql::Value(orgid));
}

std::unique_ptr<stOrganization> COrganizationStore::GetOrganization(const std::string& orgid) {
    CAutoLock lock(m_organization.Lock());
    sql::Table* t = m_organization.Get();
    if (!t || !t->open(sql::Condition::equals("orgid", orgid)) || t->recordCount() != 1)
        return nullptr;
    return OrganizationFromRow(t->getTopRecord());
}

void COrganizationStore::GetOrganizationName(const std::string& orgid, stOrgSummary& summary) {
    CAutoLock lock(m_organization.Lock());
    sql::Table* t = m_organization.Get();
    if (!t ||
        !t->query("select name,pyname,typeid from " + sql::quoteName(t->name()) + " where orgid=?", {orgid}))
        return;
    if (const sql::Record* r = t->getTopRecord())
        ReadOrgSummary(r, summary);
}

// Departments.

bool COrganizationStore::AddOrUpdateDepartment(const stDepartment& dept) {
    CAutoLock lock(m_dept.Lock());
    sql::Table* t = m_dept.Get();
    if (!t)
        return false;
    int roottype = dept.roottype;
    if (roottype == DeptRootType::Unknown && dept.parentid == 0) {
        if (!t->openBy(1, sql::Value(dept.deptid)))
            return false;
        const sql::Record* stored = t->getTopRecord();
        if (!stored)
            return false;  // a root of unknown type is written only over a stored row
        if (const sql::Value* v = stored->getValue(kDeptRootType); v && !v->isNull())
            roottype = static_cast<int>(v->asInteger());
    }
    sql::Record r(t->fields());
    WriteDepartment(dept, roottype, r);
    return t->updateoraddRecord(&r, 1) != 0;
}

bool COrganizationStore::DeleteDepartment(const stDepartment& dept) {
    CAutoLock lock(m_dept.Lock());
    sql::Table* t = m_dept.Get();
    return t && t->deleteRecords(1, sql::Value(dept.deptid));
}

bool COrganizationStore::ClearDepartments() {
    CAutoLock lock(m_dept.Lock());
    sql::Table* t = m_dept.Get();
    return t && t->deleteRecords();
}

bool COrganizationStore::DeleteChildDepartments(const std::string& parentId) {
    CAutoLock lock(m_dept.Lock());
    sql::Table* t = m_dept.Get();
    return t && t->deleteRecords(sql::Condition::equals("parentid", parentId));
}

std::unique_ptr<std::vector<std::shared_ptr<stDepartment>>> COrganizationStore::GetRootDepartments() {
    CAutoLock lock(m_dept.Lock());
    sql::Table* t = m_dept.Get();
    if (!t || !t->open("parentid='0'") || !t->getTopRecord())
        return nullptr;
    auto list = std::make_unique<std::vector<std::shared_ptr<stDepartment>>>();
    for (int i = 0; i < t->recordCount(); ++i)
        list->push_back(DepartmentFromRow(t->getRecord(i)));
    return list;
}

void COrganizationStore::GetChildDepartmentIds(const std::string& parentId, std::set<int64_t>& ids) {
    CAutoLock lock(m_dept.Lock());
    sql::Table* t = m_dept.Get();
    if (!t || parentId.empty())
        return;
    t->queryIds("select deptid from " + sql::quoteName(t->name()) + " where parentid=?", {parentId}, ids);
}

std::unique_ptr<stAllMemSummaryDept> COrganizationStore::GetDepartmentNode(const std::string& deptId) {
    auto node = std::make_unique<stAllMemSummaryDept>();
    {
        CAutoLock lock(m_dept.Lock());
        sql::Table* t = m_dept.Get();
        if (!t || !t->open(sql::Condition("deptid=? or parentid=?", {deptId, deptId})) || !t->getTopRecord())
            return nullptr;
        for (int i = 0; i < t->recordCount(); ++i) {
            auto d = DepartmentFromRow(t->getRecord(i));
            if (std::to_string(d->deptid) == deptId)
                node->department = d;
            else
                node->children.push_back(d);
        }
    }
    if (!node->department)
        return nullptr;
    CAutoLock lock(m_memberDept.Lock());
    sql::Table* t = m_memberDept.Get();
    if (t && t->open(sql::Condition::equals("deptid", deptId))) {
        for (int i = 0; i < t->recordCount(); ++i) {
            auto link = MemberDeptFromRow(t->getRecord(i));
            link->deptType = DeptLinkType::Unknown;  // not read here
            node->memberDepts.push_back(link);
        }
    }
    return node;
}

// Member links.

bool COrganizationStore::AddOrUpdateMemberDept(const stMemberDept& link) {
    CAutoLock lock(m_memberDept.Lock());
    sql::Table* t = m_memberDept.Get();
    if (!t)
        return false;
    sql::Record r(t->fields());
    return AddOrUpdateMemberDept(*t, link, true, r);
}

// stored false: the caller knows the table has no row of the link (under this lock).
bool COrganizationStore::AddOrUpdateMemberDept(sql::Table& t, const stMemberDept& link, bool stored,
                                               sql::Record& r) {
    int deptType = link.deptType;
    if (stored && deptType == DeptLinkType::Unknown && t.openBy(1, sql::Value(link.memberdeptid))) {
        const sql::Record* row = t.getTopRecord();
        stored = row != nullptr;
        if (row) {
            if (const sql::Value* v = row->getValue(kLinkDeptType); v && !v->isNull())
                deptType = static_cast<int>(v->asInteger());
        }
    }
    WriteMemberDept(link, deptType, r);
    // The look-up already told there is no row to update (only this store writes the table, under
    // its lock).
    if (!stored)
        return t.addRecord(&r);
    return t.updateoraddRecord(&r, 1) != 0;
}

bool COrganizationStore::WriteMemberDepts(const std::vector<std::shared_ptr<stMemberDept>>& links,
                                          const std::function<bool()>& stopping) {
    CListRow row;
    return WriteListInRuns(
        m_memberDept, "memberdeptid", links, [](const stMemberDept& link) { return link.memberdeptid; },
        [](const stMemberDept& link) { return link.modifyFlag == -1; }, stopping,
        [this, &row](sql::Table& t, const stMemberDept& link, bool known) {
            if (link.modifyFlag == -1)
                return t.deleteRecords(1, sql::Value(link.memberdeptid));
            return AddOrUpdateMemberDept(t, link, known, row.Fresh(t));
        });
}

bool COrganizationStore::DeleteMemberDept(const stMemberDept& link) {
    CAutoLock lock(m_memberDept.Lock());
    sql::Table* t = m_memberDept.Get();
    return t && t->deleteRecords(1, sql::Value(link.memberdeptid));
}

bool COrganizationStore::DeleteMemberFromDept(const std::string& id, bool byDepartment) {
    CAutoLock lock(m_memberDept.Lock());
    sql::Table* t = m_memberDept.Get();
    return t && t->deleteRecords(sql::Condition::equals(byDepartment ? "deptid" : "profileid", id));
}

bool COrganizationStore::ReadDepartmentLinks(const std::string& deptId, std::set<int64_t>& linkIds,
                                             std::vector<int64_t>& memberIds,
                                             std::vector<int64_t>& profileIds) {
    CAutoLock lock(m_memberDept.Lock());
    sql::Table* t = m_memberDept.Get();
    if (!t)
        return false;
    std::set<int64_t> links;
    const bool read = t->queryEach(
        "select memberdeptid,memberid,profileid from " + sql::quoteName(t->name()) + " where deptid=?",
        {deptId}, [&](const sql::Table::RowView& row) {
            int64_t id = 0;
            if (row.isInteger(0, &id))
                links.insert(links.end(), id);  // mostly in order
            else if (!row.isNull(0))
                links.insert(row.asInteger(0));
            // only an integer can equal the integer ids of the other tables
            if (row.isInteger(1, &id))
                memberIds.push_back(id);
            if (row.isInteger(2, &id))
                profileIds.push_back(id);
        });
    if (!read)
        return false;
    const size_t before = linkIds.size();
    if (linkIds.empty())
        linkIds.swap(links);
    else
        linkIds.merge(links);
    return linkIds.size() > before;
}

// Memberships.

bool COrganizationStore::AddOrUpdateMemberOrg(const stMemberOrg& membership) {
    CAutoLock lock(m_memberOrg.Lock());
    sql::Table* t = m_memberOrg.Get();
    if (!t)
        return false;
    sql::Record r(t->fields());
    WriteMemberOrg(membership, r);
    return t->updateoraddRecord(&r, 1) != 0;
}

bool COrganizationStore::WriteMemberOrgs(const std::vector<std::shared_ptr<stMemberOrg>>& memberships,
                                         const std::function<bool()>& stopping) {
    CListRow row;
    return WriteListInRuns(
        m_memberOrg, "memberid", memberships, [](const stMemberOrg& m) { return m.memberid; },
        [](const stMemberOrg& m) { return m.modifyFlag == -1; }, stopping,
        [&row](sql::Table& t, const stMemberOrg& m, bool known) {
            if (m.modifyFlag == -1)
                return t.deleteRecords(1, sql::Value(m.memberid), 2, sql::Value(m.orgid));
            sql::Record& r = row.Fresh(t);
            WriteMemberOrg(m, r);
            // a member without a row is added without the update that would find nothing
            return known ? t.updateoraddRecord(&r, 1) != 0 : t.addRecord(&r);
        });
}

bool COrganizationStore::DeleteMemberOrg(const stMemberOrg& membership) {
    CAutoLock lock(m_memberOrg.Lock());
    sql::Table* t = m_memberOrg.Get();
    return t && t->deleteRecords(1, sql::Value(membership.memberid), 2, sql::Value(membership.orgid));
}

bool COrganizationStore::DeleteMemberOrgsOfProfile(const std::string& profileId) {
    CAutoLock lock(m_memberOrg.Lock());
    sql::Table* t = m_memberOrg.Get();
    return t && t->deleteRecords(sql::Condition::equals("profileid", profileId));
}

void COrganizationStore::GetMemberIdsOfProfile(const std::string& profileId, std::set<int64_t>& memberIds,
                                               std::set<int64_t>& linkIds) {
    if (profileId.empty())
        return;
    {
        CAutoLock lock(m_memberOrg.Lock());
        sql::Table* t = m_memberOrg.Get();
        if (t)
            t->queryIds("select memberid from " + sql::quoteName(t->name()) + " where profileid=?",
                        {profileId}, memberIds);
    }
    CAutoLock lock(m_memberDept.Lock());
    sql::Table* t = m_memberDept.Get();
    if (t)
        t->queryIds("select memberdeptid from " + sql::quoteName(t->name()) + " where profileid=?",
                    {profileId}, linkIds);
}

void COrganizationStore::ReadMemberOrgsOfProfiles(const std::vector<int64_t>& profileIds,
                                                  std::vector<std::shared_ptr<stMemberOrg>>& memberships) {
    CAutoLock lock(m_memberOrg.Lock());
    sql::Table* t = m_memberOrg.Get();
    if (t && t->open(InIds("profileid", profileIds))) {
        for (int i = 0; i < t->recordCount(); ++i)
            memberships.push_back(MemberOrgFromRow(t->getRecord(i)));
    }
}

void COrganizationStore::CollectMemberIds(std::vector<int64_t> among, std::set<int64_t>& stored) {
    CAutoLock lock(m_memberOrg.Lock());
    sql::Table* t = m_memberOrg.Get();
    if (t)
        t->idsAmong(1, std::move(among), stored);
}

void COrganizationStore::ReadMembershipsWhere(const sql::Condition& where,
                                              std::vector<std::shared_ptr<stMemberOrg>>& memberships,
                                              std::vector<std::shared_ptr<stMemberDept>>& links) {
    {
        CAutoLock lock(m_memberOrg.Lock());
        sql::Table* t = m_memberOrg.Get();
        if (t && t->open(where)) {
            for (int i = 0; i < t->recordCount(); ++i)
                memberships.push_back(MemberOrgFromRow(t->getRecord(i)));
        }
    }
    CAutoLock lock(m_memberDept.Lock());
    sql::Table* t = m_memberDept.Get();
    if (t && t->open(where)) {
        for (int i = 0; i < t->recordCount(); ++i)
            links.push_back(MemberDeptFromRow(t->getRecord(i)));
    }
}

// The Veltis-user flag, keyed by profile id text.

bool COrganizationStore::SetIsVeltiser(const std::string& key, bool isVeltiser) {
    CAutoLock lock(m_isVeltiser.Lock());
    sql::Table* t = m_isVeltiser.Get();
    if (!t)
        return false;
    sql::Record r(t->fields());
    WriteVeltiserFlag(key, isVeltiser, r);
    return t->updateoraddRecord(&r, 1) > 0;
}

bool COrganizationStore::IsVeltiser(const std::string& key) {
    CAutoLock lock(m_isVeltiser.Lock());
    sql::Table* t = m_isVeltiser.Get();
    if (!t || !t->open(sql::Condition::equals("jid", key)))
        return false;
    const sql::Record* r = t->getTopRecord();
    return r && VeltiserFlagFromRow(r);
}

bool COrganizationStore::GetVeltiserFlags(std::map<std::string, bool>& flags) {
    CAutoLock lock(m_isVeltiser.Lock());
    sql::Table* t = m_isVeltiser.Get();
    if (!t || !t->open())
        return false;
    // a key stored twice reads as its first row, as IsVeltiser reads it
    for (int i = 0; i < t->recordCount(); ++i)
        if (const sql::Record* r = t->getRecord(i))
            flags.emplace(Text(r, 1), VeltiserFlagFromRow(r));
    return true;
}
