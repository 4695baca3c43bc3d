/*
 * Opens the one SQLite database, hands out table objects on its handle and writes records by
 * update or insert. The mutex is recursive because its holders nest: initialize keeps it while
 * each maker takes it again, and inTransaction while transactionBegin does. initialize has to come
 * before the makers, which pass on whatever handle the database has. Exceptions from a transaction
 * body or from creating a table end here as log lines.
 */
#include "kernova_data/DataManager.h"

#include <sys/stat.h>

#include "kernova_data/TableCacheFile.h"
#include "kernova_data/TableMeetingInfo.h"
#include "kernova_data/TableMeetingMember.h"
#include "kernova_data/TableMeetingRecord.h"
#include "kernova_data/TableTag.h"
#include "kernova_data/KernovaLog.h"
#include "sql/Condition.h"

DataManager& DataManager::instance() {
    static DataManager manager;
    return manager;
}

DataManager::~DataManager() { m_db.close(); }

bool DataManager::initialize(const std::string& dir) {
    auto guard = lock();
    if (m_db.isOpen())
        return true;
    const std::string path = dir + "/" + "Kernova.db";
    // The file holds meeting passwords: private to the user from its creation.
    const mode_t old = ::umask(077);
    // The umask shapes only a file that this open creates; the chmod after it narrows one that
    // already existed.
    const bool opened = m_db.open(path);
    ::umask(old);
    if (!opened) {
        KLOG(0, m_db.errMsg());
        return false;
    }
    ::chmod(path.c_str(), 0600);
    // The returned objects are dropped at once; the calls matter only for what constructing each
    // table does.
    makeTableTag();
    makeTableMeetingRecord();
    makeTableMeetingInfo();
    makeTableMeetingMember();
    makeTableCacheFile();
    return true;
}

void DataManager::close() {
    auto guard = lock();
    m_db.close();
}

bool DataManager::transactionBegin() {
    // After a successful begin the mutex stays locked past the return, so the same thread must
    // call transactionCommit. A failed begin unlocks it here and must not be followed by a commit.
    m_mutex.lock();
    if (m_db.transactionBegin())
        return true;
    m_mutex.unlock();
    return false;
}

bool DataManager::transactionCommit() {
    bool ok = m_db.transactionCommit();
    // Unlocked even when the commit fails, or other threads would wait forever.
    m_mutex.unlock();
    return ok;
}

bool DataManager::inTransaction(const std::function<bool()>& body) {
    auto guard = lock();
    if (!transactionBegin())
        return false;
    bool ok = false;
    try {
        ok = body();
    } catch (const std::exception& e) {
        KLOG(2, "sql exception " << e.what());
    } catch (...) {
        KLOG(2, "unknown sql exception ");
    }
    // The commit stands first: with ok in front, a false one would skip it and leave
    // transactionBegin's lock held.
    return transactionCommit() && ok;
}

bool DataManager::addRecord(sql::Table* table, sql::Record* record, std::initializer_list<int> keyColumns) {
    if (!table || !record)
        return false;
    auto guard = lock();
    // Without key columns no existing row is looked for.
    if (keyColumns.size() == 0)
        return table->addRecord(record);
    const sql::FieldSet* fields = record->fields();
    if (!fields)
        return false;
    sql::Condition where;
    for (int index : keyColumns) {
        const sql::Field* field = fields->getByIndex(index);
        if (!field) {
            KLOG(0, "cannt find the field " << index);
            continue;
        }
        const sql::Value* value = record->getValue(index);
        where.andEquals(field->getName(), value ? *value : sql::Value());
    }
    if (!table->open(where)) {
        KLOG(0, table->errMsg());
        return false;
    }
    // The record takes over the found row's id before the update is built: if row 7 matches, the
    // record becomes 7 and replaces it.
    if (sql::Record* row = table->getTopRecord()) {
        record->setKeyIdValue(row->getKeyIdValue() ? row->getKeyIdValue()->asInteger() : 0);
        return table->query(record->toSqlUpdate(table->name(), 0));
    }
    return table->query(record->toSqlInsert(table->name()));
}

void logSqlException() {
    try {
        // Rethrows the exception being handled to learn its type; with none, a bare throw
        // terminates the program.
        throw;
    } catch (const std::exception& e) {
        KLOG(2, "sql exception " << e.what());
    } catch (...) {
        KLOG(2, "unknown sql exception ");
    }
}

void DataManager::createTable(sql::Table* table, int failLevel) {
    try {
        // A false result and an exception both end in the log; the caller gets nothing to test.
        if (!table->create())
            KLOG(failLevel, table->errMsg());
        return;
    } catch (...) {
        logSqlException();
    }
}

template <class T>
static std::shared_ptr<T> makeTable(DataManager& data, sql::Database& db) {
    // Held while the handle is read and the table built, so close cannot run in between.
    auto guard = data.lock();
    return std::make_shared<T>(db.getHandle());
}

std::shared_ptr<TableTag> DataManager::makeTableTag() { return makeTable<TableTag>(*this, m_db); }
std::shared_ptr<TableMeetingRecord> DataManager::makeTableMeetingRecord() {
    return makeTable<TableMeetingRecord>(*this, m_db);
}
std::shared_ptr<TableMeetingMember> DataManager::makeTableMeetingMember() {
    return makeTable<TableMeetingMember>(*this, m_db);
}
std::shared_ptr<TableMeetingInfo> DataManager::makeTableMeetingInfo() {
    return makeTable<TableMeetingInfo>(*this, m_db);
}
std::shared_ptr<TableCacheFile> DataManager::makeTableCacheFile() {
    return makeTable<TableCacheFile>(*this, m_db);
}
