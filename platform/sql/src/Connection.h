// The shared state behind a connection handle: the handle (null once closed), the lock every
// operation holds for its whole run, and the batch open on it.
#pragma once

#include <sqlite3.h>

#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "sql/Value.h"

namespace sql::detail {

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
    // Whether binding b where a is bound would bind the same: the same kind, and the same bits of
    // the number or bytes of the text.
    static bool sameBound(const Value& a, const Value& b) {
        if (a.kind_ != b.kind_)
            return false;
        switch (a.kind_) {
        case Value::Kind::Null: return true;
        case Value::Kind::Integer: return a.int_ == b.int_;
        case Value::Kind::Real: return std::memcmp(&a.real_, &b.real_, sizeof a.real_) == 0;
        case Value::Kind::Text:
            return a.text_.size() == b.text_.size() &&
                   std::memcmp(a.text_.data(), b.text_.data(), a.text_.size()) == 0;
        }
        return false;
    }
    static size_t textSize(const Value& v) { return v.text_.size(); }
    sqlite3_stmt* get() const { return stmt_; }
    Value column(int i) const;

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// The values a kept statement holds bound between its uses. SQLite keeps a statement's values
// across a reset, so a value is bound again only when it differs from the one held; texts are bound
// from copies held here, so what the statement points to outlives the caller's values. A long text
// is bound from the caller's value and bound again at the next use.
class BoundValues {
public:
    // A statement prepared afresh: every parameter is null.
    explicit BoundValues(int count) : slots_(static_cast<size_t>(count > 0 ? count : 0)) {}
    // Binds the value to the parameter (from 1) unless the statement holds it already.
    int bind(sqlite3_stmt* stmt, int i, const Value& v) {
        const size_t k = static_cast<size_t>(i) - 1;
        if (k < slots_.size() && slots_[k].known && Stmt::sameBound(slots_[k].value, v))
            return SQLITE_OK;
        return rebind(stmt, i, v);
    }
    // After a failed bind: every parameter is null again, as known here.
    void clear(sqlite3_stmt* stmt);

private:
    int rebind(sqlite3_stmt* stmt, int i, const Value& v);
    static constexpr size_t kLongText = 1024;
    struct Slot {
        Value value;
        bool known = true;  // false: bound from a value not held here
    };
    std::vector<Slot> slots_;
};

// The binding of one use of a statement: through its held values when the statement is kept, else
// straight (a statement prepared for the use has every parameter null).
class Binding {
public:
    Binding(sqlite3_stmt* stmt, BoundValues* held) : stmt_(stmt), held_(held) {}
    sqlite3_stmt* stmt() const { return stmt_; }
    int parameterCount() const { return sqlite3_bind_parameter_count(stmt_); }
    // Binds the value to the parameter (from 1).
    int bind(int i, const Value& v) {
        if (held_)
            return held_->bind(stmt_, i, v);
        return v.isNull() ? SQLITE_OK : Stmt::bindOne(stmt_, i, v);  // a fresh statement holds nulls
    }
    // Binds the values in order: SQLITE_RANGE when their count is not the statement's.
    int bindAll(const Params& params);

private:
    sqlite3_stmt* stmt_;
    BoundValues* held_;
};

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
    // The prepared statement of the text, reset, with the values it holds bound (held); null with
    // the result code when it cannot be prepared, null with SQLITE_OK when the text is not of the
    // kind kept or the kept one is being stepped by an operation further out on this thread (the
    // caller prepares one of its own).
    sqlite3_stmt* get(sqlite3* db, const std::string& sql, int* rc, BoundValues** held);
    void clear();

private:
    static constexpr size_t kMax = 64;
    struct Entry {
        sqlite3_stmt* stmt;
        uint64_t lastUse;
        BoundValues bound;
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

}  // namespace sql::detail
