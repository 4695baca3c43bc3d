#include "sql/Database.h"

#include "Connection.h"

namespace sql {

using detail::Connection;

Database::Database() = default;

Database::~Database()
{
    close();
}

bool Database::open(const std::string& fileName)
{
    std::lock_guard lk(mu_);
    if (conn_) {
        std::lock_guard clk(conn_->mu);
        detail::unregisterConnection(conn_->db);
        sqlite3_close_v2(conn_->db);
        conn_->db = nullptr;
        conn_.reset();
    }
    if (!sqlite3_threadsafe()) {
        err_ = "the SQLite library is built without thread safety";
        return false;
    }
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(fileName.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        err_ = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        if (err_.empty())
            err_ = "cannot open " + fileName;
        sqlite3_close_v2(db);
        return false;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    sqlite3_extended_result_codes(db, 0);
    auto conn = std::make_shared<Connection>();
    conn->db = db;
    detail::registerConnection(conn);
    conn_ = conn;
    err_.clear();
    return true;
}

void Database::close()
{
    std::lock_guard lk(mu_);
    if (!conn_)
        return;
    {
        // Waits for an operation running on another thread; table objects left on this connection
        // find it closed afterwards.
        std::lock_guard clk(conn_->mu);
        detail::unregisterConnection(conn_->db);
        sqlite3_close_v2(conn_->db);
        conn_->db = nullptr;
    }
    conn_.reset();
}

bool Database::isOpen() const
{
    std::lock_guard lk(mu_);
    return conn_ != nullptr;
}

std::string Database::errMsg() const
{
    std::lock_guard lk(mu_);
    return err_;
}

sqlite3* Database::getHandle() const
{
    std::lock_guard lk(mu_);
    return conn_ ? conn_->db : nullptr;
}

bool Database::exec(const std::string& sql)
{
    if (!conn_) {
        err_ = "the database is not open";
        return false;
    }
    std::lock_guard clk(conn_->mu);
    detail::Stmt st;
    int rc = st.prepare(conn_->db, sql);
    while (rc == SQLITE_OK || rc == SQLITE_ROW)
        rc = sqlite3_step(st.get());
    if (rc != SQLITE_DONE) {
        const char* msg = sqlite3_errmsg(conn_->db);
        err_ = (rc == SQLITE_MISUSE && sqlite3_errcode(conn_->db) == SQLITE_OK) ? "not one statement" : msg;
        return false;
    }
    err_.clear();
    return true;
}

bool Database::execute(const std::string& fixedSql)
{
    std::lock_guard lk(mu_);
    return exec(fixedSql);
}

bool Database::transactionBegin()
{
    std::lock_guard lk(mu_);
    if (!conn_) {
        err_ = "the database is not open";
        return false;
    }
    std::lock_guard clk(conn_->mu);
    if (!exec("begin immediate"))
        return false;
    conn_->writeFailedInTransaction = false;
    return true;
}

bool Database::transactionCommit()
{
    std::lock_guard lk(mu_);
    if (!conn_) {
        err_ = "the database is not open";
        return false;
    }
    std::lock_guard clk(conn_->mu);
    if (conn_->writeFailedInTransaction) {
        conn_->writeFailedInTransaction = false;
        if (!sqlite3_get_autocommit(conn_->db))
            exec("rollback");
        err_ = "a write failed inside the transaction; it was rolled back";
        return false;
    }
    if (exec("commit"))
        return true;
    // A commit that fails (busy past the time-out, disk full) leaves nothing half-done.
    std::string why = err_;
    if (!sqlite3_get_autocommit(conn_->db))
        exec("rollback");
    err_ = why;
    return false;
}

bool Database::transactionRollback()
{
    std::lock_guard lk(mu_);
    if (!conn_) {
        err_ = "the database is not open";
        return false;
    }
    std::lock_guard clk(conn_->mu);
    conn_->writeFailedInTransaction = false;
    return exec("rollback");
}

bool Database::inTransaction() const
{
    std::lock_guard lk(mu_);
    if (!conn_)
        return false;
    std::lock_guard clk(conn_->mu);
    return !sqlite3_get_autocommit(conn_->db);
}

bool Database::setTriggerRecursive(bool on)
{
    std::lock_guard lk(mu_);
    return exec(on ? "pragma recursive_triggers = on" : "pragma recursive_triggers = off");
}

}  // namespace sql
