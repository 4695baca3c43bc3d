// Scoped transaction: begins in the constructor and rolls back in the destructor unless commit()
// succeeded.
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

    bool active() const { return active_; }  // began and not yet committed or rolled back
    bool commit();
    void rollback();

private:
    Database& db_;
    bool active_;
};

}  // namespace sql
