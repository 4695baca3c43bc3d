// The shared state behind a connection handle: the handle (null once closed), the lock every
// operation holds for its whole run, and the mark of a failed write inside the open transaction.
#pragma once

#include <sqlite3.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "sql/Value.h"

namespace sql::detail {

struct Connection {
    std::recursive_mutex mu;
    sqlite3* db = nullptr;
    bool writeFailedInTransaction = false;
};

// Registry of the open connections of the layer. A handle that is not (or no longer) among them
// gets a closed connection.
void registerConnection(const std::shared_ptr<Connection>& conn);
void unregisterConnection(sqlite3* db);
std::shared_ptr<Connection> connectionOf(sqlite3* db);

// The value of a result column, typed as SQLite holds it.
Value columnValue(sqlite3_stmt* stmt, int i);

// A prepared statement that finalizes itself.
class Stmt {
public:
    Stmt() = default;
    ~Stmt() { sqlite3_finalize(stmt_); }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;

    // Prepares exactly one statement; trailing text other than blanks and semicolons is refused.
    int prepare(sqlite3* db, const std::string& sql);
    int bind(const Params& params) { return bindAll(stmt_, params); }
    static int prepareOne(sqlite3* db, const std::string& sql, sqlite3_stmt** out);
    static int bindAll(sqlite3_stmt* stmt, const Params& params);
    sqlite3_stmt* get() const { return stmt_; }
    Value column(int i) const;

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// The few write statements a table object runs again and again, kept prepared. Used under the
// connection's lock only.
class StmtCache {
public:
    explicit StmtCache(std::shared_ptr<Connection> conn) : conn_(std::move(conn)) {}
    ~StmtCache();
    StmtCache(const StmtCache&) = delete;
    StmtCache& operator=(const StmtCache&) = delete;

    // The prepared statement of the text, reset and unbound; null with the result code on failure.
    sqlite3_stmt* get(const std::string& sql, int* rc);

private:
    static constexpr size_t kMax = 8;
    std::shared_ptr<Connection> conn_;
    std::vector<std::pair<std::string, sqlite3_stmt*>> items_;
};

}  // namespace sql::detail
