// The database host of the tests: a real SQLite file in the test's folder, change marks in a map,
// and counts of the transactions the module opened.
#pragma once

#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>

#include <sql/Sql.h>

#include "tallyra/IAccountDatabase.h"

namespace tytest {

// What outlives the facades the module deletes: the open file and the stored marks.
struct SharedDatabase {
    explicit SharedDatabase(const std::filesystem::path& folder) {
        std::filesystem::create_directories(folder);
        db.open((folder / "account.db").string());
    }
    sql::Database db;
    std::mutex mutex;
    std::map<std::string, std::string> etags;
    std::atomic<int> begins{0}, commits{0};
    bool withDatabase = true;
};

class FakeAccountDatabase : public IAccountDatabase {
public:
    explicit FakeAccountDatabase(SharedDatabase& shared) : m_shared(shared) {}
    sql::Database* GetDatabase() override { return m_shared.withDatabase ? &m_shared.db : nullptr; }
    void TransactionBegin() override {
        ++m_shared.begins;
        m_shared.db.transactionBegin();
    }
    void TransactionCommit() override {
        ++m_shared.commits;
        m_shared.db.transactionCommit();
    }
    void SetETag(const std::string& key, const std::string& value) override {
        std::lock_guard lock(m_shared.mutex);
        m_shared.etags[key] = value;
    }
    void GetETag(const std::string& key, std::string& value) override {
        std::lock_guard lock(m_shared.mutex);
        auto it = m_shared.etags.find(key);
        if (it != m_shared.etags.end())
            value = it->second;
    }

private:
    SharedDatabase& m_shared;
};

}  // namespace tytest
