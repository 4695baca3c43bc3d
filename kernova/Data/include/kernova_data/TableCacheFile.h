// Table "cache_file": which remote file lies in which local copy, one row per remote path and kind.
#pragma once

#include <memory>
#include <string>

#include "kernova_records/CacheFile.h"
#include "sql/Table.h"

class TableCacheFile : public sql::Table {
public:
    explicit TableCacheFile(sqlite3* handle);
    bool addCacheFile(const CacheFile& file);
    // Null when there is no row.
    std::shared_ptr<CacheFile> getCacheFile(int fromType, const std::string& remotePath);

private:
    bool openRows(int fromType, const std::string& remotePath);
};
