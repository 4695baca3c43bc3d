// Table "tag": text values under text keys (the sync anchors).
#pragma once

#include <string>

#include "sql/Table.h"

class TableTag : public sql::Table {
public:
    explicit TableTag(sqlite3* handle);
    bool setValue(const std::string& key, const std::string& value);
    // Empty when the key has no row.
    std::string getValue(const std::string& key);
};
