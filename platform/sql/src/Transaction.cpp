/*
 * Begins a transaction on construction and commits it once, in the first commit() or else in the
 * destructor; if the begin failed, commit() returns false.
 */
#include "sql/Transaction.h"

namespace sql {

Transaction::Transaction(Database& db) : db_(db), active_(db.transactionBegin()) {}

Transaction::~Transaction() { commit(); }

bool Transaction::allWritten() const { return active_ && db_.transactionAllWritten(); }

bool Transaction::commit() {
    if (!active_)
        return false;
    active_ = false;
    return db_.transactionCommit();
}

}  // namespace sql
