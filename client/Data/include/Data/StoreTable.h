// The building blocks of the data manager's stores: a table with the lock that guards its table
// object, a table object of one call's own, the account's user name, and the spelling the stores
// fill in.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Common/Lock.h"
#include "Data/LockRanks.h"
#include "sql/Sql.h"

class CPinyinLookup;

// One table of a store: its table object on the open file, null while no file is open, and the lock
// held for each whole operation on it.
class CStoreTable {
public:
    // createAlways: the table is created on every open (an existing one is kept either way); else
    // only when it is missing.
    CStoreTable(LockRank rank, const char* name, const sql::Field* definition, bool createAlways = false);
    CStoreTable(const CStoreTable&) = delete;
    CStoreTable& operator=(const CStoreTable&) = delete;

    // A table object on the file, the table created as the constructor said.
    void Open(sql::Database& db);
    // A table object on the file; the table itself is left as it is.
    void Attach(sql::Database& db);
    void Release();

    CLock& Lock() { return m_lock; }
    // The table object; take Lock() first. Null while no file is open.
    sql::Table* Get() const { return m_table.get(); }
    std::shared_ptr<sql::Table> Shared() const { return m_table; }
    const char* Name() const { return m_name; }

private:
    CLock m_lock;
    std::shared_ptr<sql::Table> m_table;
    const char* m_name;
    const sql::Field* m_definition;
    bool m_createAlways;
};

// A table object for one call on the account's file; null when no file is open, or when the table
// is missing and create is false (or creating it fails).
std::unique_ptr<sql::Table> CallTable(sql::Database& db, const char* name, const sql::Field* definition,
                                      bool create);

// "<column> in (select value from json_each(?))": the ids bound as one value.
sql::Condition InIds(const std::string& column, const std::vector<int64_t>& ids);

// The user part of the account whose file is open, as the stores read it.
class CAccountUser {
public:
    std::string Get();
    // Takes the name; true when the file is already open for it.
    bool Switch(const std::string& user, bool fileOpen);

private:
    CLock m_lock{kRankUserName, "user name"};
    std::string m_name;
};

// Appends the spelling of text (CPinyinLookup::getChsPhoneticize), the map loaded first.
void Phoneticize(CPinyinLookup& pinyin, const std::string& text, std::string& result);
