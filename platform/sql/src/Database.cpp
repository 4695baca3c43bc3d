/*
 * Opens and closes a SQLite connection, runs single statements on it and groups writes into a
 * batch owned by one thread. open wraps the raw handle in a shared Connection and registers it,
 * which is how Table objects given that handle reach the same state. mu_ guards conn_ and err_,
 * while the connection's own mutex guards the handle and the batch state. Where both are held, mu_
 * is taken first; transactionBegin lets go of it before it waits.
 */
#include "sql/Database.h"

#include "Connection.h"

namespace sql {

using detail::Connection;

Database::Database() = default;

Database::~Database() { close(); }

bool Database::open(const std::string& fileName) {
    std::lock_guard lk(mu_);
    // The old connection goes first, so a failed open leaves the database closed and not on the
    // former file.
    closeConnection();
    if (!sqlite3_threadsafe()) {
        err_ = "the SQLite library is built without thread safety";
        return false;
    }
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(fileName.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still yields a handle, and its message has to be copied before the
        // handle is closed. Without a handle only the general text for the code is left.
        err_ = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        if (err_.empty())
            err_ = "cannot open " + fileName;
        sqlite3_close_v2(db);
        return false;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Results stay primary codes: a busy file gives SQLITE_BUSY (5), never an extended form such
    // as 517.
    sqlite3_extended_result_codes(db, 0);
    auto conn = std::make_shared<Connection>();
    conn->db = db;
    detail::registerConnection(conn);
    conn_ = conn;
    err_.clear();
    return true;
}

void Database::close() {
    std::lock_guard lk(mu_);
    closeConnection();
}

// The caller holds mu_.
void Database::closeConnection() {
    if (!conn_)
        return;
    {
        // Waits for an operation running on another thread; table objects left on this connection
        // find it closed afterwards. A batch still open keeps what it wrote.
        std::lock_guard clk(conn_->mu);
        std::string ignored;
        if (!sqlite3_get_autocommit(conn_->db))
            conn_->commitOpen(ignored);
        detail::unregisterConnection(conn_->db);
        // Kept statements go before the handle: sqlite3_close_v2 keeps a connection alive until
        // its last statement is finalized.
        conn_->stmts.clear();
        sqlite3_close_v2(conn_->db);
        conn_->db = nullptr;
        conn_->batchThread = std::thread::id();
        conn_->batchRunning = false;
        // Wakes threads waiting in transactionBegin, which then see the null db and give up.
        conn_->batchEnded.notify_all();
    }
    // Released only after the block above has unlocked the mutex, since that mutex lives inside
    // the Connection.
    conn_.reset();
}

bool Database::isOpen() const {
    std::lock_guard lk(mu_);
    return conn_ != nullptr;
}

std::string Database::errMsg() const {
    std::lock_guard lk(mu_);
    return err_;
}

sqlite3* Database::getHandle() const {
    std::lock_guard lk(mu_);
    return conn_ ? conn_->db : nullptr;
}

// The caller holds mu_. Runs the statement to its end and throws away any rows it returns.
bool Database::exec(const std::string& sql) {
    if (!conn_) {
        err_ = "the database is not open";
        return false;
    }
    detail::OpScope scope(*conn_);
    bool write = false;
    bool ok = false;
    {
        detail::Stmt st;
        int rc = st.prepare(conn_->db, sql);
        write = rc == SQLITE_OK && !sqlite3_stmt_readonly(st.get());
        while (rc == SQLITE_OK || rc == SQLITE_ROW)
            rc = sqlite3_step(st.get());
        ok = rc == SQLITE_DONE;
        if (!ok) {
            const char* msg = sqlite3_errmsg(conn_->db);
            // With no error recorded on the handle, sqlite3_errmsg would only say "not an error".
            err_ =
                (rc == SQLITE_MISUSE && sqlite3_errcode(conn_->db) == SQLITE_OK) ? "not one statement" : msg;
        }
    }
    std::string why;
    if (!scope.end(write, ok, why)) {
        err_ = why;
        return false;
    }
    if (ok)
        err_.clear();
    return ok;
}

bool Database::execute(const std::string& fixedSql) {
    std::lock_guard lk(mu_);
    return exec(fixedSql);
}

bool Database::transactionBegin() {
    // This copy keeps the Connection alive if another thread closes the database during the wait.
    std::shared_ptr<Connection> conn;
    {
        std::lock_guard lk(mu_);
        if (!conn_) {
            err_ = "the database is not open";
            return false;
        }
        conn = conn_;
    }
    // The wait below must not hold mu_: the batch being waited for needs it to end.
    std::string err;
    {
        std::unique_lock clk(conn->mu);
        const auto self = std::this_thread::get_id();
        // Waiting here would be waiting for itself, so a second begin on the same thread is
        // refused.
        if (conn->batchThread == self) {
            err = "a batch is already open on this thread";
        } else {
            conn->batchEnded.wait(clk, [&] { return !conn->batchOpen() || !conn->db; });
            // A transaction left open by a commit that found the file busy is committed first.
            if (!conn->db) {
                err = "the database is not open";
            } else if (sqlite3_get_autocommit(conn->db) || conn->commitOpen(err)) {
                // "immediate" takes the write lock now, so a busy file is reported here and not at
                // the batch's first write.
                if (sqlite3_exec(conn->db, "begin immediate", nullptr, nullptr, nullptr) == SQLITE_OK) {
                    conn->batchThread = self;
                    conn->batchRunning = true;
                    conn->batchAllWritten = true;
                } else {
                    err = sqlite3_errmsg(conn->db);
                }
            }
        }
    }
    // Taken only once the connection's mutex is free; the other order could deadlock with
    // transactionCommit.
    std::lock_guard lk(mu_);
    err_ = err;
    return err.empty();
}

bool Database::transactionCommit() {
    std::lock_guard lk(mu_);
    if (!conn_) {
        err_ = "the database is not open";
        return false;
    }
    std::lock_guard clk(conn_->mu);
    if (!conn_->db || conn_->batchThread != std::this_thread::get_id()) {
        err_ = "no batch is open on this thread";
        return false;
    }
    std::string err;
    bool ok = conn_->endBatch(err);
    err_ = ok ? std::string() : err;
    return ok;
}

bool Database::transactionAllWritten() const {
    std::lock_guard lk(mu_);
    if (!conn_)
        return false;
    std::lock_guard clk(conn_->mu);
    // With no batch open, batchThread is the empty id, which no running thread has.
    return conn_->batchThread == std::this_thread::get_id() && conn_->batchAllWritten;
}

bool Database::inTransaction() const {
    std::lock_guard lk(mu_);
    if (!conn_)
        return false;
    std::lock_guard clk(conn_->mu);
    // True for a transaction begun by any thread on this connection.
    return !sqlite3_get_autocommit(conn_->db);
}

// SQLite keeps this setting per connection, so it has to be set again after each open.
bool Database::setTriggerRecursive(bool on) {
    std::lock_guard lk(mu_);
    return exec(on ? "pragma recursive_triggers = on" : "pragma recursive_triggers = off");
}

}  // namespace sql
