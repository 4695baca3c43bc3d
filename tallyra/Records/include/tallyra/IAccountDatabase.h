// The account module's database host: the client's open account database and its store of change
// marks. The module owns the object from then on and deletes it with its tables. Called from the
// UI thread (construction), the task-queue thread and the worker pool.
#pragma once

#include <string>

namespace sql {
class Database;
}

// Slots in this order.
class IAccountDatabase {
public:
    virtual ~IAccountDatabase() = default;

    virtual sql::Database* GetDatabase() = 0;  // null when none is open
    virtual void TransactionBegin() = 0;
    virtual void TransactionCommit() = 0;
    virtual void SetETag(const std::string& key, const std::string& value) = 0;
    // Writes the stored value into value; an unknown key leaves it as it is.
    virtual void GetETag(const std::string& key, std::string& value) = 0;
};
