#include "sql/Transaction.h"

namespace sql {

Transaction::Transaction(Database& db) : db_(db), active_(db.transactionBegin()) {}

Transaction::~Transaction()
{
    rollback();
}

bool Transaction::commit()
{
    if (!active_)
        return false;
    active_ = false;
    return db_.transactionCommit();
}

void Transaction::rollback()
{
    if (active_) {
        active_ = false;
        db_.transactionRollback();
    }
}

}  // namespace sql
