/*
 * Finds a connection from its raw handle, settles its transaction after writes, and keeps prepared
 * statements with their bound values. After a write, afterWrite compares the batch's state with
 * SQLite's autocommit flag to decide whether to commit, go on or end the batch; endBatch makes the
 * last commit and wakes waiting threads. StmtCache::get supplies statements, Binding fills them
 * and columnValue reads their results. The registry has its own lock; the rest runs under the
 * connection's.
 */
#include "Connection.h"

#include <strings.h>

#include <cctype>
#include <cstring>
#include <unordered_map>

namespace sql::detail {

namespace {

std::mutex g_registryMu;
// The map is never freed, so a connection closed during static destruction still finds it. Weak
// pointers keep the registry from holding a connection alive.
std::unordered_map<sqlite3*, std::weak_ptr<Connection>>& registry() {
    static auto* r = new std::unordered_map<sqlite3*, std::weak_ptr<Connection>>;
    return *r;
}

}  // namespace

void registerConnection(const std::shared_ptr<Connection>& conn) {
    std::lock_guard lk(g_registryMu);
    registry()[conn->db] = conn;
}

void unregisterConnection(sqlite3* db) {
    std::lock_guard lk(g_registryMu);
    registry().erase(db);
}

std::shared_ptr<Connection> connectionOf(sqlite3* db) {
    if (db) {
        std::lock_guard lk(g_registryMu);
        auto it = registry().find(db);
        if (it != registry().end()) {
            if (auto conn = it->second.lock())
                return conn;
        }
    }
    // Not a connection of the layer, or one closed since: a closed connection, so nothing touches
    // memory that may be gone.
    return std::make_shared<Connection>();
}

namespace {

// Each attempt waits up to the busy time-out for other connections to the file.
constexpr int kCommitAttempts = 3;

bool exec(sqlite3* db, const char* fixedSql, std::string& err) {
    if (sqlite3_exec(db, fixedSql, nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    err = sqlite3_errmsg(db);
    return false;
}

}  // namespace

bool Connection::commitOpen(std::string& err) {
    for (int attempt = 1;; ++attempt) {
        if (exec(db, "commit", err))
            return true;
        // Only a busy file leaves the transaction open (SQLite rolls it back after other errors).
        if (attempt == kCommitAttempts || sqlite3_get_autocommit(db))
            return false;
    }
}

bool Connection::endBatch(std::string& err) {
    bool ok = batchAllWritten;
    if (!ok)
        err = "a write of the batch failed; what was written before it is kept";
    // Autocommit back on while the batch counts as running means its transaction is gone.
    // Otherwise an open transaction is committed even after a failed write, which keeps the
    // earlier rows.
    if (batchRunning && sqlite3_get_autocommit(db)) {
        ok = false;
        err = "the batch's transaction was rolled back by an error";
    } else if (!sqlite3_get_autocommit(db) && !commitOpen(err)) {
        ok = false;
    }
    // Reset on failure too, so that waiting threads can go on and the next batch starts with no
    // failure recorded.
    batchThread = std::thread::id();
    batchRunning = false;
    batchAllWritten = true;
    batchEnded.notify_all();
    return ok;
}

// True does not mean that the write succeeded: it is also returned when ok is false, and when a
// busy file leaves the commit for later.
bool Connection::afterWrite(bool ok, std::string& err) {
    if (!db)
        return true;
    const bool own = batchOpen() && batchThread == std::this_thread::get_id();
    if (own && !ok)
        batchAllWritten = false;
    const bool inSql = !sqlite3_get_autocommit(db);
    if (batchRunning && !inSql) {
        // SQLite rolled the batch's transaction back after an error: what it held is gone. (When
        // it ended before this operation, outside the layer, this write ran on its own.)
        batchRunning = false;
        batchAllWritten = false;
        if (!opStartedInSql)
            return true;
        err = "the transaction was rolled back by an error";
        return false;
    }
    if (!batchRunning) {
        // No batch transaction runs; one left open by a commit that found the file busy is
        // committed now.
        return !inSql || commitOpen(err) || !sqlite3_get_autocommit(db);
    }
    if (own && ok)
        return true;  // the batch goes on
    // Reached by a failing write of the batch's thread or by a write of another thread. If the
    // file stays busy, the other thread's rows wait in the open transaction and the batch goes on
    // in it.
    const bool committed = commitOpen(err);
    if (!committed && sqlite3_get_autocommit(db)) {
        batchRunning = false;
        batchAllWritten = false;
        return false;
    }
    if (own) {
        batchRunning = false;  // a failing write ends the batch
        return true;
    }
    if (committed) {
        std::string ignored;
        // If this begin fails, the batch stays open without a transaction and its later writes
        // commit one by one.
        batchRunning = exec(db, "begin immediate", ignored);
    }
    return true;
}

int Stmt::prepare(sqlite3* db, const std::string& sql) { return prepareOne(db, sql, &stmt_); }

// A refused tail leaves a prepared statement in out, which the caller must finalize. "select 1;"
// passes, while "select 1; select 2" leaves a second statement in the tail and gives
// SQLITE_MISUSE.
int Stmt::prepareOne(sqlite3* db, const std::string& sql, sqlite3_stmt** out, unsigned flags) {
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v3(db, sql.c_str(), static_cast<int>(sql.size()) + 1, flags, out, &tail);
    if (rc != SQLITE_OK)
        return rc;
    if (!*out)
        return SQLITE_MISUSE;  // an empty text
    for (const char* p = tail; p && *p; ++p) {
        if (*p != ' ' && *p != '\t' && *p != '\r' && *p != '\n' && *p != ';')
            return SQLITE_MISUSE;
    }
    return SQLITE_OK;
}

bool StmtCache::keeps(const std::string& sql) {
    size_t i = sql.find_first_not_of(" \t\r\n(");
    if (i == std::string::npos)
        return false;
    size_t n = 0;
    while (i + n < sql.size() && std::isalpha(static_cast<unsigned char>(sql[i + n])))
        ++n;
    static const char* const kWords[] = {"select", "insert", "update", "delete", "replace", "with"};
    for (const char* word : kWords) {
        // The lengths must match as well, or "sel" would pass as the start of "select".
        if (std::char_traits<char>::length(word) == n && strncasecmp(sql.c_str() + i, word, n) == 0)
            return true;
    }
    return false;
}

// held points into the map's entry: adding other entries leaves it valid, evicting this one or
// clearing the cache does not.
sqlite3_stmt* StmtCache::get(sqlite3* db, const std::string& sql, int* rc, BoundValues** held) {
    *rc = SQLITE_OK;
    *held = nullptr;
    auto it = items_.find(sql);
    if (it != items_.end()) {
        if (sqlite3_stmt_busy(it->second.stmt))
            return nullptr;
        sqlite3_reset(it->second.stmt);
        it->second.lastUse = ++uses_;
        *held = &it->second.bound;
        return it->second.stmt;
    }
    if (!keeps(sql))
        return nullptr;
    if (items_.size() >= kMax) {
        auto oldest = items_.end();
        for (auto k = items_.begin(); k != items_.end(); ++k) {
            if (!sqlite3_stmt_busy(k->second.stmt) &&
                (oldest == items_.end() || k->second.lastUse < oldest->second.lastUse))
                oldest = k;
        }
        if (oldest == items_.end())
            return nullptr;
        // Finalized before the entry is erased, because the statement may point at texts stored in
        // it.
        sqlite3_finalize(oldest->second.stmt);
        items_.erase(oldest);
    }
    sqlite3_stmt* stmt = nullptr;
    *rc = Stmt::prepareOne(db, sql, &stmt, SQLITE_PREPARE_PERSISTENT);
    if (*rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return nullptr;
    }
    auto& kept = items_.emplace(sql, Entry{stmt, ++uses_, BoundValues(sqlite3_bind_parameter_count(stmt))})
                     .first->second;
    *held = &kept.bound;
    return stmt;
}

void StmtCache::clear() {
    for (auto& item : items_)
        sqlite3_finalize(item.second.stmt);
    items_.clear();
}

int Stmt::bindAll(sqlite3_stmt* stmt_, const Params& params) {
    return Binding(stmt_, nullptr).bindAll(params);
}

int BoundValues::rebind(sqlite3_stmt* stmt, int i, const Value& v) {
    if (i < 1 || static_cast<size_t>(i) > slots_.size())
        return Stmt::bindOne(stmt, i, v);  // SQLite's answer for a parameter it does not have
    Slot& slot = slots_[static_cast<size_t>(i) - 1];
    int rc;
    // A text of 1024 bytes is copied into the slot; one of 1025 is bound from the caller's value,
    // and known = false forces a new bind next time, even for an equal text.
    if (v.kind() == Value::Kind::Text && Stmt::textSize(v) > kLongText) {
        slot.value.setNull();
        slot.known = false;
        rc = Stmt::bindOne(stmt, i, v);
    } else {
        // Copied first and then bound from the slot, since SQLite keeps the pointer and v may be
        // gone by the next use.
        slot.value = v;
        slot.known = true;
        rc = Stmt::bindOne(stmt, i, slot.value);
    }
    // Slots and statement are both set to null, so a later comparison cannot skip a bind that is
    // needed.
    if (rc != SQLITE_OK)
        clear(stmt);
    return rc;
}

void BoundValues::clear(sqlite3_stmt* stmt) {
    sqlite3_clear_bindings(stmt);
    for (Slot& slot : slots_) {
        slot.value.setNull();
        slot.known = true;
    }
}

int Binding::bindAll(const Params& params) {
    // Checked before anything is bound: one value for "a=? and b=?" gives SQLITE_RANGE instead of
    // running with b null.
    if (static_cast<int>(params.size()) != parameterCount())
        return SQLITE_RANGE;
    int i = 1;
    for (const Value& v : params) {
        if (const int rc = bind(i++, v); rc != SQLITE_OK)
            return rc;
    }
    return SQLITE_OK;
}

int Stmt::bindOne(sqlite3_stmt* stmt, int i, const Value& v) {
    switch (v.kind()) {
    case Value::Kind::Null: return sqlite3_bind_null(stmt, i);
    case Value::Kind::Integer: return sqlite3_bind_int64(stmt, i, v.asInteger());
    case Value::Kind::Real: return sqlite3_bind_double(stmt, i, v.asDouble());
    case Value::Kind::Text:
        // The explicit size keeps null bytes inside a text, and an empty text has a non-null
        // pointer, so it is not bound as NULL.
        return sqlite3_bind_text64(stmt, i, v.text_.data(), v.text_.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    return SQLITE_OK;
}

Value Stmt::column(int i) const { return columnValue(stmt_, i); }

Value columnValue(sqlite3_stmt* stmt_, int i) {
    switch (sqlite3_column_type(stmt_, i)) {
    case SQLITE_INTEGER: return Value(static_cast<integer>(sqlite3_column_int64(stmt_, i)));
    case SQLITE_FLOAT: return Value(sqlite3_column_double(stmt_, i));
    case SQLITE_NULL: return Value();
    default: {
        // Blobs come here too. The text is fetched before its size because the fetch may convert
        // the value and change the byte count.
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
        int n = sqlite3_column_bytes(stmt_, i);
        return Value(std::string(p ? p : "", p ? static_cast<size_t>(n) : 0));
    }
    }
}

}  // namespace sql::detail
