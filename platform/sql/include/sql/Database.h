// One SQLite connection, shared by every thread of the process that works on the file: it is opened
// in serialized mode with a busy time-out, and each table operation runs whole under the
// connection's lock. Destruction closes the file; table objects left on a closed connection fail
// without touching it.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "vtsql_export.h"

struct sqlite3;

namespace sql {

namespace detail {
struct Connection;
}

class VTSQL_API Database {
public:
    static constexpr int kBusyTimeoutMs = 5000;

    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens (creating a missing file); an open connection of this object is closed first.
    bool open(const std::string& fileName);
    void close();
    bool isOpen() const;
    std::string errMsg() const;  // empty after success
    sqlite3* getHandle() const;  // null when closed

    // Checked transaction calls. A write of the table layer that fails while a transaction is open
    // marks it: its commit then rolls back and returns false.
    bool transactionBegin();
    bool transactionCommit();
    bool transactionRollback();
    bool inTransaction() const;

    bool setTriggerRecursive(bool on);
    // Runs one fixed statement (no values in it).
    bool execute(const std::string& fixedSql);

private:
    bool exec(const std::string& sql);
    mutable std::mutex mu_;
    std::shared_ptr<detail::Connection> conn_;
    std::string err_;
};

}  // namespace sql
