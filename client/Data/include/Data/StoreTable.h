// The building blocks of the data manager's stores: a table with the lock that guards its table
// object, a table object of one call's own, the account's user name, and the spelling the stores
// fill in.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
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
// Those of the ids that the table's column holds; false when they could not be read.
bool StoredIds(sql::Table& t, const char* column, const std::vector<int64_t>& ids, std::set<int64_t>& stored);
// The same of the ids a select gives.
bool StoredIds(sql::Table& t, const char* column, const sql::Condition& select, std::set<int64_t>& stored);

// The rows a list write writes under one hold of its table's lock: other threads wait no longer
// than a run.
constexpr size_t kListRun = 256;

// Writes the items in runs of kListRun, each under the table's lock: write(table, item, known) with
// known false only for an id that neither the file nor an earlier item of the list holds. The stored
// ids of the rest of the list are looked up once, and again only in a run that finds a row of the
// file changed by other than the list's writes, or that follows a run that removed rows
// (removes(item)) or failed a write. False when the table is gone, when stopping() says so (before
// an item) or when a write failed (the others are still written).
template <typename Item, typename IdOf, typename Removes, typename Write>
bool WriteListInRuns(CStoreTable& table, const char* idColumn,
                     const std::vector<std::shared_ptr<Item>>& items, IdOf idOf, Removes removes,
                     const std::function<bool()>& stopping, Write write) {
    bool ok = true;
    std::set<int64_t> stored;  // of the rest of the list, with the ids it wrote since
    bool lookedUp = false;
    std::shared_ptr<sql::Table> lookedUpIn;
    sql::ChangeMark expected;  // after the last run, had only its writes changed rows
    for (size_t begin = 0; begin < items.size(); begin += kListRun) {
        const size_t end = std::min(items.size(), begin + kListRun);
        CAutoLock lock(table.Lock());
        const std::shared_ptr<sql::Table> t = table.Shared();
        if (!t)
            return false;
        const sql::ChangeMark start = t->changeMark();
        if (!lookedUp || t != lookedUpIn || !(start == expected)) {
            std::vector<int64_t> ids;
            for (size_t i = begin; i < items.size(); ++i)
                ids.push_back(idOf(*items[i]));
            stored.clear();
            // without the look-up each item is looked up on its own
            lookedUp = StoredIds(*t, idColumn, ids, stored);
            lookedUpIn = t;
        }
        const sql::integer changedBefore = t->changedRows();
        bool keepsIds = true;
        for (size_t i = begin; i < end; ++i) {
            if (stopping && stopping())
                return false;
            // an id added here is looked up again should the list name it twice
            const bool known = !lookedUp || !stored.insert(idOf(*items[i])).second;
            const bool written = write(*t, *items[i], known);
            keepsIds = keepsIds && written && !removes(*items[i]);
            ok = written && ok;
        }
        lookedUp = lookedUp && keepsIds;
        expected = start;
        expected.changes += t->changedRows() - changedBefore;
    }
    return ok;
}

// The record of a list write's rows: each row starts with every value null, in one record made
// again only for a table object of another definition, so the texts' memory serves the next row.
class CListRow {
public:
    sql::Record& Fresh(const sql::Table& t);

private:
    std::optional<sql::Record> m_row;
};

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
