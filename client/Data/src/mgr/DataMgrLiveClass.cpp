#include "Data/DataMgr.h"
#include "Data/TableDefinitions.h"
#include "Rows.h"

using namespace datarows;

namespace {

template <class T>
std::vector<std::shared_ptr<T>>* ReadAll(sql::Table& t, void (*read)(const sql::Record*, T&))
{
    if (t.recordCount() < 1)
        return nullptr;
    auto* list = new std::vector<std::shared_ptr<T>>;
    for (int i = 0; i < t.recordCount(); ++i) {
        auto item = std::make_shared<T>();
        read(t.getRecord(i), *item);
        list->push_back(item);
    }
    return list;
}

}  // namespace

std::unique_ptr<sql::Table> CDataMgr::LiveClassTable(const char* name, const sql::Field* definition, bool create)
{
    sqlite3* handle = m_db.getHandle();
    if (!handle)
        return nullptr;
    auto table = std::make_unique<sql::Table>(handle, name, definition);
    if (!table->exists() && (!create || !table->create()))
        return nullptr;
    return table;
}

// Record copying.

void CDataMgr::WriteTavloSchoolRecord(const stSchool& s, sql::Record& row)
{
    const std::string* texts[] = {&s.id, &s.profileid, &s.orgid, &s.name, &s.type, &s.description, &s.imageurl,
                                  &s.status, &s.liveservicestatus};
    for (int i = 0; i < 9; ++i)
        row.setString(1 + i, *texts[i]);
}

void CDataMgr::ReadTavloSchoolRecord(const sql::Record* row, stSchool& s)
{
    std::string* texts[] = {&s.id, &s.profileid, &s.orgid, &s.name, &s.type, &s.description, &s.imageurl,
                            &s.status, &s.liveservicestatus};
    for (int i = 0; i < 9; ++i)
        *texts[i] = Text(row, 1 + i);
}

void CDataMgr::WriteTavloClassRecord(const stClass& c, sql::Record& row)
{
    row.setString(1, c.id);
    row.setString(2, c.profileid);
    row.setString(3, c.schoolid);
    row.setString(4, c.name);
    row.setInteger(5, c.membercount);
    row.setString(6, c.hash);
}

void CDataMgr::ReadTavloClassRecord(const sql::Record* row, stClass& c)
{
    c.id = Text(row, 1);
    c.profileid = Text(row, 2);
    c.schoolid = Text(row, 3);
    c.name = Text(row, 4);
    c.membercount = static_cast<int>(Int(row, 5));
    c.hash = Text(row, 6);
}

void CDataMgr::WriteTavloMemberRecord(const stTavloMember& m, sql::Record& row)
{
    const std::string* texts[] = {&m.id, &m.profileid, &m.schoolid, &m.classid, &m.name, &m.role, &m.hash,
                                  &m.pyName, &m.pyjcName};
    for (int i = 0; i < 9; ++i)
        row.setString(1 + i, *texts[i]);
}

void CDataMgr::ReadTavloMemberRecord(const sql::Record* row, stTavloMember& m)
{
    std::string* texts[] = {&m.id, &m.profileid, &m.schoolid, &m.classid, &m.name, &m.role, &m.hash,
                            &m.pyName, &m.pyjcName};
    for (int i = 0; i < 9; ++i)
        *texts[i] = Text(row, 1 + i);
}

// Schools.

bool CDataMgr::SaveTavloSchools(const stSchool& school)
{
    auto t = LiveClassTable("tavlo_school", definition_tavlo_school, true);
    if (!t)
        return false;
    sql::Record row(t->fields());
    WriteTavloSchoolRecord(school, row);
    return t->updateoraddRecord(&row, 1) != 0;
}

bool CDataMgr::UpdateTavloSchool(const stSchool& school)
{
    // The row of the school's id takes the new values.
    auto t = LiveClassTable("tavlo_school", definition_tavlo_school, true);
    if (!t)
        return false;
    sql::Record row(t->fields());
    WriteTavloSchoolRecord(school, row);
    return t->query(row.toSqlUpdate(t->name(), 1));
}

bool CDataMgr::DeleteTavloSchool(const std::string& schoolId)
{
    auto t = LiveClassTable("tavlo_school", definition_tavlo_school, false);
    return t && t->deleteRecords(1, sql::Value(schoolId));
}

std::vector<std::shared_ptr<stSchool>>* CDataMgr::GetTavloSchools()
{
    auto t = LiveClassTable("tavlo_school", definition_tavlo_school, true);
    if (!t || !t->open())
        return nullptr;
    return ReadAll<stSchool>(*t, &CDataMgr::ReadTavloSchoolRecord);
}

stSchool* CDataMgr::GetTavloSchool(const std::string& schoolId)
{
    auto t = LiveClassTable("tavlo_school", definition_tavlo_school, false);
    if (!t || !t->open(sql::Condition::equals("id", schoolId)) || !t->getTopRecord())
        return nullptr;
    auto* s = new stSchool;
    ReadTavloSchoolRecord(t->getTopRecord(), *s);
    return s;
}

bool CDataMgr::ClearTavloSchools()
{
    auto t = LiveClassTable("tavlo_school", definition_tavlo_school, false);
    return t && t->truncate();
}

// Classes.

bool CDataMgr::SaveTavloClasses(const stClass& cls)
{
    auto t = LiveClassTable("tavlo_class", definition_tavlo_class, true);
    if (!t)
        return false;
    sql::Record row(t->fields());
    WriteTavloClassRecord(cls, row);
    return t->updateoraddRecord(&row, 1) != 0;
}

bool CDataMgr::UpdateTavloClass(const stClass& cls)
{
    auto t = LiveClassTable("tavlo_class", definition_tavlo_class, false);
    if (!t)
        return false;
    sql::Record row(t->fields());
    WriteTavloClassRecord(cls, row);
    return t->query(row.toSqlUpdate(t->name(), 1));
}

bool CDataMgr::DeleteTavloClass(const std::string& classId)
{
    auto t = LiveClassTable("tavlo_class", definition_tavlo_class, false);
    return t && t->deleteRecords(1, sql::Value(classId));
}

std::vector<std::shared_ptr<stClass>>* CDataMgr::GetTavloClassesOfSchool(const std::string& schoolId)
{
    auto t = LiveClassTable("tavlo_class", definition_tavlo_class, true);
    if (!t || !t->open(sql::Condition::equals("schoolid", schoolId)))
        return nullptr;
    return ReadAll<stClass>(*t, &CDataMgr::ReadTavloClassRecord);
}

std::vector<std::shared_ptr<stClass>>* CDataMgr::GetTavloClasses()
{
    auto t = LiveClassTable("tavlo_class", definition_tavlo_class, true);
    if (!t || !t->open("", "schoolid"))
        return nullptr;
    return ReadAll<stClass>(*t, &CDataMgr::ReadTavloClassRecord);
}

bool CDataMgr::DeleteTavloClassesOfSchool(const std::string& schoolId)
{
    auto t = LiveClassTable("tavlo_class", definition_tavlo_class, false);
    return t && t->deleteRecords(3, sql::Value(schoolId));
}

bool CDataMgr::ClearTavloClasses()
{
    auto t = LiveClassTable("tavlo_class", definition_tavlo_class, false);
    return t && t->truncate();
}

// Members.

bool CDataMgr::SaveTavloMembers(const stTavloMember& member)
{
    auto t = LiveClassTable("tavlo_member", definition_tavlo_member, true);
    if (!t)
        return false;
    sql::Record row(t->fields());
    WriteTavloMemberRecord(member, row);
    return t->updateoraddRecord(&row, 1) != 0;
}

bool CDataMgr::DeleteTavloMember(const std::string& memberId)
{
    auto t = LiveClassTable("tavlo_member", definition_tavlo_member, false);
    return t && t->deleteRecords(1, sql::Value(memberId));
}

std::vector<std::shared_ptr<stTavloMember>>* CDataMgr::GetTavloMembers(const std::string& classId)
{
    auto t = LiveClassTable("tavlo_member", definition_tavlo_member, false);
    if (!t || !t->open(sql::Condition::equals("classid", classId)))
        return nullptr;
    return ReadAll<stTavloMember>(*t, &CDataMgr::ReadTavloMemberRecord);
}

bool CDataMgr::DeleteTavloMembersOfSchool(const std::string& schoolId)
{
    auto t = LiveClassTable("tavlo_member", definition_tavlo_member, false);
    return t && t->deleteRecords(3, sql::Value(schoolId));
}

bool CDataMgr::DeleteTavloMembersOfClass(const std::string& classId)
{
    auto t = LiveClassTable("tavlo_member", definition_tavlo_member, false);
    return t && t->deleteRecords(4, sql::Value(classId));
}

std::string CDataMgr::GetTavloMemberOfClass(const std::string& profileId, const std::string& classId)
{
    auto t = LiveClassTable("tavlo_member", definition_tavlo_member, false);
    if (!t || !t->open(sql::Condition::equals("classid", classId).andEquals("profileid", profileId)) ||
        !t->getTopRecord())
        return {};
    return Text(t->getTopRecord(), 1);
}

bool CDataMgr::ClearTavloMembers()
{
    auto t = LiveClassTable("tavlo_member", definition_tavlo_member, false);
    return t && t->truncate();
}
