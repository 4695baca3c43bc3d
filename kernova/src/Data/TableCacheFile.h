// Table "cache_file": which remote file lies in which local copy, one row per remote path and kind.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "sql/Table.h"

struct CacheFile {
    std::string remotePath;
    std::string localPath;
    std::string fileName;
    int64_t updateTime = 0;
    int fromType = 0;  // 0 a document fetched from its address, 1 a page image
};

class TableCacheFile : public sql::Table {
public:
    explicit TableCacheFile(sqlite3* handle);
    bool addCacheFile(const CacheFile& file);
    // Null when there is no row.
    std::shared_ptr<CacheFile> getCacheFile(int fromType, const std::string& remotePath);

private:
    bool openRows(int fromType, const std::string& remotePath);
};
