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

    // Batches: a thread brackets its writes with begin and commit to have them in one transaction.
    // There is no rollback. A write of the batch that fails ends it, and what was written before
    // is committed; later writes of that thread are committed one by one. A write of another
    // thread made while a batch is open is committed at once, with the batch's rows so far, so
    // it never depends on the batch. Batches of different threads run one after another: begin
    // waits while another thread's batch is open, so a thread begins its batch before it takes
    // any lock the open batch may need. Begin fails for a thread whose own batch is open.
    bool transactionBegin();
    // Ends the calling thread's batch: true when every write of it succeeded and is committed.
    bool transactionCommit();
    // Every write of the calling thread's open batch succeeded so far. A batch that carries an
    // anchor (an etag, a sync mark) with its rows writes the anchor only when this holds, so a
    // later sync fetches the rows again rather than skipping them.
    bool transactionAllWritten() const;
    bool inTransaction() const;  // an SQL transaction is open on the connection

    bool setTriggerRecursive(bool on);
    // Runs one fixed statement (no values in it).
    bool execute(const std::string& fixedSql);

private:
    bool exec(const std::string& sql);
    void closeConnection();
    mutable std::mutex mu_;
    std::shared_ptr<detail::Connection> conn_;
    std::string err_;
};

}  // namespace sql
