// The live-class lists: schools, classes and class members (tavlo_school, tavlo_class,
// tavlo_member). Each call works on a table object of its own, so the store keeps no table object
// and holds no lock; a call before the account's file is open fails. A table not made yet is an
// empty one: deleting from it succeeds.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Records/LiveClassRecords.h"
#include "Data/StoreTable.h"

class CLiveClassesStore {
public:
    explicit CLiveClassesStore(sql::Database& account) : m_account(account) {}

    bool SaveTavloSchools(const stSchool& school);
    bool UpdateTavloSchool(const stSchool& school);
    bool DeleteTavloSchool(const std::string& schoolId);
    std::unique_ptr<std::vector<std::shared_ptr<stSchool>>> GetTavloSchools();
    std::unique_ptr<stSchool> GetTavloSchool(const std::string& schoolId);
    bool ClearTavloSchools();
    bool SaveTavloClasses(const stClass& cls);
    bool UpdateTavloClass(const stClass& cls);
    bool DeleteTavloClass(const std::string& classId);
    std::unique_ptr<std::vector<std::shared_ptr<stClass>>> GetTavloClassesOfSchool(
        const std::string& schoolId);
    std::unique_ptr<std::vector<std::shared_ptr<stClass>>> GetTavloClasses();
    bool DeleteTavloClassesOfSchool(const std::string& schoolId);
    bool ClearTavloClasses();
    bool SaveTavloMembers(const stTavloMember& member);
    bool DeleteTavloMember(const std::string& memberId);
    std::unique_ptr<std::vector<std::shared_ptr<stTavloMember>>> GetTavloMembers(const std::string& classId);
    bool DeleteTavloMembersOfSchool(const std::string& schoolId);
    bool DeleteTavloMembersOfClass(const std::string& classId);
    std::string GetTavloMemberOfClass(const std::string& profileId, const std::string& classId);
    bool ClearTavloMembers();

private:
    std::unique_ptr<sql::Table> Schools(bool create);
    std::unique_ptr<sql::Table> Classes(bool create);
    std::unique_ptr<sql::Table> Members(bool create);
    // What a delete from a table that is not there answers: true while the file is open.
    bool NoTable() const;

    sql::Database& m_account;
};
