// Reading a SQLite file in tests on a plain connection of the test's own, apart from the code under
// test: every cell of a statement's rows as text, and a table's columns. Header only; the test
// links SQLite (through the table layer).
#pragma once

#include <sqlite3.h>

#include <string>
#include <vector>

namespace vt::test {

// Every cell of every row of a statement, as text ("<null>" for NULL).
inline std::vector<std::vector<std::string>> Rows(sqlite3* db, const std::string& sql) {
    std::vector<std::vector<std::string>> rows;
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
    return rows;
}

// The same on a read-only connection to file.
inline std::vector<std::vector<std::string>> Rows(const std::string& file, const std::string& sql) {
    std::vector<std::vector<std::string>> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
        rows = Rows(db, sql);
    sqlite3_close(db);
    return rows;
}

struct ColumnInfo {
    std::string name, type;
    bool notNull;
    bool pk;
    bool operator==(const ColumnInfo&) const = default;
};

inline std::vector<ColumnInfo> Columns(const std::string& file, const std::string& table) {
    std::vector<ColumnInfo> cols;
    for (auto& r : Rows(file, "select name, type, \"notnull\", pk from pragma_table_info('" + table + "')"))
        cols.push_back({r[0], r[1], r[2] == "1", r[3] != "0"});
    return cols;
}

}  // namespace vt::test
