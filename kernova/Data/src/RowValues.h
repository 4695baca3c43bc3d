// Reading a column of a row: empty text or 0 when the row has no such column.
#pragma once

#include <cstdint>
#include <string>

#include "sql/Record.h"

inline std::string rowText(const sql::Record& row, int column) {
    const sql::Value* v = row.getValue(column);
    return v ? v->asString() : std::string();
}

inline int64_t rowNumber(const sql::Record& row, int column) {
    const sql::Value* v = row.getValue(column);
    return v ? v->asInteger() : 0;
}
