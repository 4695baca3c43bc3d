// Helpers of the table-layer tests: a database in a fresh temporary folder, and reading a file's
// schema through a separate plain connection.
#pragma once

#include <sqlite3.h>

#include <string>
#include <vector>

#include "sql/Sql.h"
#include "testing/TempEnv.h"

namespace sqltest {

struct ColumnInfo {
    std::string name, type;
    bool notNull;
    bool pk;
    bool operator==(const ColumnInfo&) const = default;
};

// Runs a statement on its own connection and returns every cell of every row as text.
inline std::vector<std::vector<std::string>> Rows(const std::string& file, const std::string& sql)
{
    std::vector<std::vector<std::string>> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW) {
                std::vector<std::string> row;
                for (int i = 0; i < sqlite3_column_count(st); ++i) {
                    auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
                    row.push_back(t ? t : "<null>");
                }
                rows.push_back(row);
            }
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return rows;
}

inline std::vector<ColumnInfo> Columns(const std::string& file, const std::string& table)
{
    std::vector<ColumnInfo> cols;
    for (auto& r : Rows(file, "select name, type, \"notnull\", pk from pragma_table_info('" + table + "')"))
        cols.push_back({r[0], r[1], r[2] == "1", r[3] != "0"});
    return cols;
}

class DbTest : public vt::test::TempEnvTest {
protected:
    void SetUp() override
    {
        file = env.path("t.db").string();
        ASSERT_TRUE(db.open(file)) << db.errMsg();
    }
    std::string file;
    sql::Database db;
};

}  // namespace sqltest
