/*
 * Builds the SQL that looks up, creates or drops one trigger. Each operation passes its text to
 * runFixed, which runs it on the shared connection and leaves the failure message in err_, or
 * clears it on success.
 */
#include "sql/Trigger.h"

#include "Connection.h"
#include "sql/Condition.h"

namespace sql {

Trigger::Trigger(sqlite3* db, const std::string& name, const std::string& table, trigger_time when,
                 trigger_event event, const std::string& body)
    : conn_(detail::connectionOf(db)), name_(name), table_(table), body_(body), when_(when), event_(event) {}

Trigger::~Trigger() = default;

namespace {

// Steps the statement once, enough for a schema change or to learn whether a row exists. rowFound
// is written only on success.
bool runFixed(detail::Connection& conn, const std::string& sql, std::string& err, bool* rowFound = nullptr,
              const Params& params = {}) {
    detail::OpScope scope(conn);
    if (!conn.db) {
        err = "the database is not open";
        return false;
    }
    detail::Stmt st;
    int rc = st.prepare(conn.db, sql);
    if (rc == SQLITE_OK)
        rc = st.bind(params);
    const bool write = rc == SQLITE_OK && !sqlite3_stmt_readonly(st.get());
    if (rc == SQLITE_OK)
        rc = sqlite3_step(st.get());
    const bool ok = rc == SQLITE_ROW || rc == SQLITE_DONE;
    // Read before the scope ends, since later calls on the connection can replace SQLite's
    // message.
    if (!ok)
        err = sqlite3_errmsg(conn.db);
    // scope.end() stands first so that it also runs after a failed statement.
    if (!scope.end(write, ok, err) || !ok)
        return false;
    if (rowFound)
        *rowFound = rc == SQLITE_ROW;
    err.clear();
    return true;
}

}  // namespace

bool Trigger::exists() {
    bool found = false;
    return runFixed(*conn_, "select 1 from sqlite_master where type='trigger' and name=?", err_, &found,
                    {name_}) &&
           found;
}

bool Trigger::create() {
    static const char* const kTimes[] = {"before", "after", "instead of"};
    static const char* const kEvents[] = {"insert", "update", "delete"};
    std::string body = body_;
    // Trailing blanks go first so the last real character decides about the semicolon: "select 1;
    // \n" gets no second one, "select 1" becomes "select 1;".
    while (!body.empty() && (body.back() == ' ' || body.back() == '\n' || body.back() == '\t'))
        body.pop_back();
    if (!body.empty() && body.back() != ';')
        body += ';';
    // Identifiers cannot be bound as parameters, so they are quoted. The enum values index the
    // word arrays, whose order must match them.
    std::string sql = "create trigger " + quoteName(name_) + " " + kTimes[when_] + " " + kEvents[event_] +
                      " on " + quoteName(table_) + " for each row begin " + body + " end";
    return runFixed(*conn_, sql, err_);
}

bool Trigger::remove() { return runFixed(*conn_, "drop trigger if exists " + quoteName(name_), err_); }

}  // namespace sql
