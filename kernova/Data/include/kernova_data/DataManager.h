// The per-account database Kernova.db (readable by the user only) and its one connection, shared by
// the platform and task threads. Every table operation and every transaction holds the manager's
// lock for its whole length, so another thread's statement never lands inside a transaction.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>

#include "sql/Database.h"
#include "sql/Record.h"
#include "sql/Table.h"

class TableTag;
class TableMeetingRecord;
class TableMeetingMember;
class TableMeetingInfo;
class TableCacheFile;

class DataManager {
public:
    static DataManager& instance();

    // Opens <dir>/Kernova.db and creates the five tables; true when open (an open one stays).
    bool initialize(const std::string& dir);
    void close();
    bool isOpen() const { return m_db.isOpen(); }

    bool transactionBegin();
    bool transactionCommit();
    // Runs body inside one transaction under the lock; true when body returned true and every
    // write of the transaction is committed.
    bool inTransaction(const std::function<bool()>& body);

    // Inserts the record, or replaces the first row with the same values in the key columns.
    bool addRecord(sql::Table* table, sql::Record* record, std::initializer_list<int> keyColumns);

    std::shared_ptr<TableTag> makeTableTag();
    std::shared_ptr<TableMeetingRecord> makeTableMeetingRecord();
    std::shared_ptr<TableMeetingMember> makeTableMeetingMember();
    std::shared_ptr<TableMeetingInfo> makeTableMeetingInfo();
    std::shared_ptr<TableCacheFile> makeTableCacheFile();

    // Creates the table when it is missing; a failure is logged at that level.
    static void createTable(sql::Table* table, int failLevel);

    // Held by every table operation.
    std::unique_lock<std::recursive_mutex> lock() { return std::unique_lock<std::recursive_mutex>(m_mutex); }

private:
    DataManager() = default;
    ~DataManager();

    sql::Database m_db;
    std::recursive_mutex m_mutex;
};

// Inside a catch block of a table operation: logs the exception being handled.
void logSqlException();
