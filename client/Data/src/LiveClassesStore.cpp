/*
 * Stores the schools, classes and members of the live classes. No table object is kept between
 * calls: each method gets one from CallTable, works on it and drops it on return, so this store
 * needs no opening or releasing. The create flag says whether a missing table should be made.
 * Deletes go to one table at a time, so removing a school with its classes and members takes a
 * call for each.
 */
#include "Data/LiveClassesStore.h"

#include "Data/TableDefinitions.h"
#include "Rows.h"

using namespace datarows;

namespace {

// Turns the rows loaded by the caller's open into a list, with read filling one item per row. No
// rows give null, not an empty list, so callers cannot tell that from a failed read.
template <class T>
std::unique_ptr<std::vector<std::shared_ptr<T>>> ReadAll(sql::Table& t,
                                                         void (*read)(const sql::Record*, T&)) {
    if (t.recordCount() < 1)
        return nullptr;
    auto list = std::make_unique<std::vector<std::shared_ptr<T>>>();
    for (int i = 0; i < t.recordCount(); ++i) {
        auto item = std::make_shared<T>();
        read(t.getRecord(i), *item);
        list->push_back(item);
    }
    return list;
}

}  // namespace

std::unique_ptr<sql::Table> CLiveClassesStore::Schools(bool create) {
    return CallTable(m_account, "tavlo_school", definition_tavlo_school, create);
}

std::unique_ptr<sql::Table> CLiveClassesStore::Classes(bool create) {
    return CallTable(m_account, "tavlo_class", definition_tavlo_class, create);
}

std::unique_ptr<sql::Table> CLiveClassesStore::Members(bool create) {
    return CallTable(m_account, "tavlo_member", definition_tavlo_member, create);
}

// The answer of a delete or clear that got no table: there is nothing to remove, which is success
// as long as the account file is open. Deleting a school before any was saved returns true;
// without a connection it returns false.
bool CLiveClassesStore::NoTable() const { return m_account.getHandle() != nullptr; }

// Schools.

bool CLiveClassesStore::SaveTavloSchools(const stSchool& school) {
    auto t = Schools(true);
    if (!t)
        return false;
    sql::Record row(t->fields());
    WriteSchool(school, row);
    // Column 1 holds the id, so saving a school a second time replaces its row.
    return t->updateoraddRecord(&row, 1) != 0;
}

bool CLiveClassesStore::UpdateTavloSchool(const stSchool& school) {
    // The row of the school's id takes the new values.
    auto t = Schools(true);
    if (!t)
        return false;
    sql::Record row(t->fields());
    WriteSchool(school, row);
    // Unlike SaveTavloSchools, an UPDATE adds nothing: a school whose id is not in the table stays
    // unstored.
    return t->query(row.toSqlUpdate(t->name(), 1));
}

bool CLiveClassesStore::DeleteTavloSchool(const std::string& schoolId) {
    auto t = Schools(false);
    return t ? t->deleteRecords(1, sql::Value(schoolId)) : NoTable();
}

std::unique_ptr<std::vector<std::shared_ptr<stSchool>>> CLiveClassesStore::GetTavloSchools() {
    auto t = Schools(true);
    // The table was asked for with create set, so a first read meets an empty table and ends in
    // null through ReadAll.
    if (!t || !t->open())
        return nullptr;
    return ReadAll<stSchool>(*t, &ReadSchool);
}

std::unique_ptr<stSchool> CLiveClassesStore::GetTavloSchool(const std::string& schoolId) {
    auto t = Schools(false);
    // The top record is tested before the object is made, so an unknown id gives null and not an
    // empty school.
    if (!t || !t->open(sql::Condition::equals("id", schoolId)) || !t->getTopRecord())
        return nullptr;
    auto s = std::make_unique<stSchool>();
    ReadSchool(t->getTopRecord(), *s);
    return s;
}

bool CLiveClassesStore::ClearTavloSchools() {
    auto t = Schools(false);
    return t ? t->truncate() : NoTable();
}

// Classes.

bool CLiveClassesStore::SaveTavloClasses(const stClass& cls) {
    auto t = Classes(true);
    if (!t)
        return false;
    sql::Record row(t->fields());
    WriteClass(cls, row);
    return t->updateoraddRecord(&row, 1) != 0;
}

bool CLiveClassesStore::UpdateTavloClass(const stClass& cls) {
    // A missing table holds no class to update, so it is not created and the call fails.
    auto t = Classes(false);
    if (!t)
        return false;
    sql::Record row(t->fields());
    WriteClass(cls, row);
    return t->query(row.toSqlUpdate(t->name(), 1));
}

bool CLiveClassesStore::DeleteTavloClass(const std::string& classId) {
    auto t = Classes(false);
    return t ? t->deleteRecords(1, sql::Value(classId)) : NoTable();
}

std::unique_ptr<std::vector<std::shared_ptr<stClass>>> CLiveClassesStore::GetTavloClassesOfSchool(
    const std::string& schoolId) {
    auto t = Classes(true);
    // Filters on the school's id stored in each class row; the schools table is not consulted, so
    // classes can be read without their school being stored.
    if (!t || !t->open(sql::Condition::equals("schoolid", schoolId)))
        return nullptr;
    return ReadAll<stClass>(*t, &ReadClass);
}

std::unique_ptr<std::vector<std::shared_ptr<stClass>>> CLiveClassesStore::GetTavloClasses() {
    auto t = Classes(true);
    if (!t || !t->open("", "schoolid"))
        return nullptr;
    return ReadAll<stClass>(*t, &ReadClass);
}

bool CLiveClassesStore::DeleteTavloClassesOfSchool(const std::string& schoolId) {
    auto t = Classes(false);
    // Column 3 of the class table is matched with the school's id. These numbers are positions in
    // the table definition, so moving a column there means changing them here.
    return t ? t->deleteRecords(3, sql::Value(schoolId)) : NoTable();
}

bool CLiveClassesStore::ClearTavloClasses() {
    auto t = Classes(false);
    return t ? t->truncate() : NoTable();
}

// Members.

bool CLiveClassesStore::SaveTavloMembers(const stTavloMember& member) {
    auto t = Members(true);
    if (!t)
        return false;
    sql::Record row(t->fields());
    WriteTavloMember(member, row);
    return t->updateoraddRecord(&row, 1) != 0;
}

bool CLiveClassesStore::DeleteTavloMember(const std::string& memberId) {
    auto t = Members(false);
    return t ? t->deleteRecords(1, sql::Value(memberId)) : NoTable();
}

std::unique_ptr<std::vector<std::shared_ptr<stTavloMember>>> CLiveClassesStore::GetTavloMembers(
    const std::string& classId) {
    auto t = Members(false);
    if (!t || !t->open(sql::Condition::equals("classid", classId)))
        return nullptr;
    return ReadAll<stTavloMember>(*t, &ReadTavloMember);
}

bool CLiveClassesStore::DeleteTavloMembersOfSchool(const std::string& schoolId) {
    auto t = Members(false);
    // Member rows carry the school's id themselves, in column 3, so no look-up through the classes
    // is needed and the classes may already be gone.
    return t ? t->deleteRecords(3, sql::Value(schoolId)) : NoTable();
}

bool CLiveClassesStore::DeleteTavloMembersOfClass(const std::string& classId) {
    auto t = Members(false);
    // Column 4 is the class id; column 3, used just above, would match a school.
    return t ? t->deleteRecords(4, sql::Value(classId)) : NoTable();
}

// Finds the id of the member row that joins a profile to a class. If row "m7" has classid "c1" and
// profileid "p3", then the profile "p3" and the class "c1" give "m7". No match gives an empty
// string.
std::string CLiveClassesStore::GetTavloMemberOfClass(const std::string& profileId,
                                                     const std::string& classId) {
    auto t = Members(false);
    if (!t || !t->open(sql::Condition::equals("classid", classId).andEquals("profileid", profileId)) ||
        !t->getTopRecord())
        return {};
    // Column 1 is the member's own id, the value DeleteTavloMember expects.
    return Text(t->getTopRecord(), 1);
}

bool CLiveClassesStore::ClearTavloMembers() {
    auto t = Members(false);
    return t ? t->truncate() : NoTable();
}
