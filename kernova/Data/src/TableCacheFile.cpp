/*
 * Remembers where a remote file was stored locally, with one row per remote path and source kind.
 * Both public methods take the DataManager lock, select the row through openRows and then work on
 * the top record. The lock has to span both steps, because the selected rows are held by the table
 * object itself.
 */
#include "kernova_data/TableCacheFile.h"

#include "kernova_data/DataManager.h"
#include "RowValues.h"
#include "kernova_data/KernovaLog.h"
#include "sql/Field.h"

namespace {
// A field's position here is the column number used by getByIndex, the setters and rowText, with
// the key at 0. Moving or inserting a field means changing those numbers too.
const sql::Field kFields[] = {
    sql::Field(sql::FIELD_KEY),
    sql::Field("remote_path", sql::type_text),
    sql::Field("local_path", sql::type_text),
    sql::Field("filename", sql::type_text),
    sql::Field("update_time", sql::type_time),
    sql::Field("from_type", sql::type_int),
    sql::Field(sql::DEFINITION_END),
};
}

TableCacheFile::TableCacheFile(sqlite3* handle) : sql::Table(handle, "cache_file", kFields) {
    DataManager::createTable(this, 0);
}

// Call with the DataManager lock held, and read the result before the next query on this table.
bool TableCacheFile::openRows(int fromType, const std::string& remotePath) {
    const sql::Field* remote = fields()->getByIndex(1);
    const sql::Field* kind = fields()->getByIndex(5);
    if (!remote || !kind) {
        KLOG(3, "invalid fields");
        return false;
    }
    return open(sql::Condition::equals(remote->getName(), remotePath).andEquals(kind->getName(), fromType));
}

bool TableCacheFile::addCacheFile(const CacheFile& file) {
    try {
        auto guard = DataManager::instance().lock();
        // openRows also returns false when a field is missing, and below a false leads on to the
        // insert, so that case is ruled out first.
        if (!fields()->getByIndex(1) || !fields()->getByIndex(5)) {
            KLOG(3, "invalid fields");
            return false;
        }
        if (openRows(file.fromType, file.remotePath)) {
            // The row already matches on remote path and kind, so only the other three columns are
            // rewritten.
            if (sql::Record* row = getTopRecord()) {
                row->setString(2, file.localPath);
                row->setString(3, file.fileName);
                row->setTime(4, sql::time(file.updateTime));
                return updateRecord(row);
            }
        }
        sql::Record record(fields());
        record.setString(1, file.remotePath);
        record.setString(2, file.localPath);
        record.setString(3, file.fileName);
        record.setInteger(4, file.updateTime);
        record.setInteger(5, file.fromType);
        return sql::Table::addRecord(&record);
    } catch (...) {
        logSqlException();
    }
    return false;
}

std::shared_ptr<CacheFile> TableCacheFile::getCacheFile(int fromType, const std::string& remotePath) {
    try {
        auto guard = DataManager::instance().lock();
        if (!openRows(fromType, remotePath))
            return nullptr;
        const sql::Record* row = getTopRecord();
        if (!row)
            return nullptr;
        // The values are copied out, so the result stays valid after the lock is released and
        // other rows are opened.
        auto file = std::make_shared<CacheFile>();
        file->remotePath = rowText(*row, 1);
        file->localPath = rowText(*row, 2);
        file->fileName = rowText(*row, 3);
        file->updateTime = rowNumber(*row, 4);
        file->fromType = static_cast<int>(rowNumber(*row, 5));
        return file;
    } catch (...) {
        logSqlException();
    }
    return nullptr;
}
