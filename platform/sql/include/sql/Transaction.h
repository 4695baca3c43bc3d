// Scoped batch (see Database::transactionBegin): begins in the constructor and ends in commit() or
// the destructor. There is no rollback: a batch left without commit keeps what it wrote.
#pragma once

#include "sql/Database.h"
#include "vtsql_export.h"

namespace sql {

class VTSQL_API Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool active() const { return active_; }  // began and not yet ended
    // Every write of the batch so far succeeded; false for a batch that is not active.
    bool allWritten() const;
    // Ends the batch: true when every write of it succeeded and is committed.
    bool commit();

private:
    Database& db_;
    bool active_;
};

}  // namespace sql
