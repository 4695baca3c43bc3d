// The shared state behind a connection handle: the handle (null once closed), the lock every
// operation holds for its whole run, and the batch open on it.
#pragma once

#include <sqlite3.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "sql/Value.h"

namespace sql::detail {

// The statements of a connection kept prepared, by their text: the most recently used ones up to
// kMax. Used under the connection's lock only; cleared before the connection closes.
class StmtCache {
public:
    StmtCache() = default;
    ~StmtCache() { clear(); }
    StmtCache(const StmtCache&) = delete;
    StmtCache& operator=(const StmtCache&) = delete;

    // Whether statements of the text are kept (reads and writes of rows; not schema changes,
    // pragmas or transaction control, whose prepared form may hold what they found when prepared).
    static bool keeps(const std::string& sql);
    // The prepared statement of the text, reset and unbound; null with the result code when it
    // cannot be prepared, null with SQLITE_OK when the text is not of the kind kept or the kept one
    // is being stepped by an operation further out on this thread (the caller prepares one of its
    // own).
    sqlite3_stmt* get(sqlite3* db, const std::string& sql, int* rc);
    void clear();

private:
    static constexpr size_t kMax = 64;
    struct Entry {
        sqlite3_stmt* stmt;
        uint64_t lastUse;
    };
    std::unordered_map<std::string, Entry> items_;
    uint64_t uses_ = 0;
};

struct Connection {
    std::recursive_mutex mu;
    sqlite3* db = nullptr;

    // The batch: the thread that opened it (none when no batch is open), whether its SQL
    // transaction still runs, and whether every write of that thread inside it succeeded.
    std::thread::id batchThread;
    bool batchRunning = false;
    bool batchAllWritten = true;
    std::condition_variable_any batchEnded;

    // The operation under way (see OpScope).
    int opDepth = 0;
    bool opWrote = false;
    bool opOk = true;
    bool opStartedInSql = false;  // an SQL transaction was open when the operation began

    StmtCache stmts;

    // The indexes that update-or-add made for the columns it finds rows by (see Table).
    std::set<std::string> keyIndexes;

    bool batchOpen() const { return batchThread != std::thread::id(); }
    // Commits the open SQL transaction, trying again while the file is busy. On failure err holds
    // the reason; a commit that still finds the file busy leaves the transaction open, and it is
    // committed at the next write, batch or close.
    bool commitOpen(std::string& err);
    // Ends the batch of the calling thread: its SQL transaction is committed as far as it got,
    // and threads waiting to open a batch go on. True when every write of the batch succeeded and
    // is committed.
    bool endBatch(std::string& err);
    // Settles the batch after a write operation that ended with ok (see OpScope). False when
    // what the operation wrote was rolled back, with the reason in err.
    bool afterWrite(bool ok, std::string& err);
};

// Holds the connection's lock for one operation of the layer. When the outermost scope of an
// operation that wrote ends, the batch is settled:
// - a failing write of the batch's own thread ends the batch, committing what it wrote;
// - a write of another thread runs inside the batch's SQL transaction (the connection is shared)
//   and is committed at once, with the batch's rows so far; the batch goes on in a new
//   transaction, so that write never depends on how the batch ends;
// - a transaction SQLite rolled back by itself after an error marks the batch incomplete.
class OpScope {
public:
    explicit OpScope(Connection& conn) : conn_(conn), lock_(conn.mu) {
        if (conn_.opDepth++ == 0) {
            conn_.opWrote = false;
            conn_.opOk = true;
            conn_.opStartedInSql = conn_.db && !sqlite3_get_autocommit(conn_.db);
        }
    }
    ~OpScope() {
        std::string ignored;
        if (!ended_)
            end(false, true, ignored);
        --conn_.opDepth;
    }
    OpScope(const OpScope&) = delete;
    OpScope& operator=(const OpScope&) = delete;

    // Ends the operation: wrote tells whether it ran a write, ok its result. False when the
    // outermost scope finds what was written rolled back (reason in err).
    bool end(bool wrote, bool ok, std::string& err) {
        ended_ = true;
        if (wrote) {
            conn_.opWrote = true;
            conn_.opOk = conn_.opOk && ok;
        }
        if (conn_.opDepth != 1 || !conn_.opWrote)
            return true;
        conn_.opWrote = false;
        return conn_.afterWrite(conn_.opOk, err);
    }

private:
    Connection& conn_;
    std::lock_guard<std::recursive_mutex> lock_;
    bool ended_ = false;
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
    static int prepareOne(sqlite3* db, const std::string& sql, sqlite3_stmt** out, unsigned flags = 0);
    // Binds the values in order. Texts are bound without a copy: the values must stay unchanged
    // until the statement is reset.
    static int bindAll(sqlite3_stmt* stmt, const Params& params);
    // Binds the value to the parameter (from 1), a text without a copy.
    static int bindOne(sqlite3_stmt* stmt, int i, const Value& v);
    sqlite3_stmt* get() const { return stmt_; }
    Value column(int i) const;

private:
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace sql::detail
