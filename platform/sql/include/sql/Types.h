// Enumerations of the table layer.
#pragma once

#include <cstdint>

namespace sql {

using integer = std::int64_t;

// What a field descriptor stands for inside a definition array.
enum field_use {
    FIELD_DEFAULT,   // an ordinary column
    FIELD_KEY,       // the key column "_ID", numbered by the database on insertion
    DEFINITION_END,  // closes a definition array
};

// Column types: int, bool and time are stored with INTEGER affinity, float REAL, text TEXT.
enum field_type {
    type_undefined,
    type_int,
    type_text,
    type_float,
    type_bool,
    type_time,
};

enum field_flags {
    flag_none = 0,
    flag_not_null = 1,
    flag_primary_key = 2,
};

enum trigger_time {
    trigger_before,
    trigger_after,
    trigger_instead_of,
};

enum trigger_event {
    trigger_insert,
    trigger_update,
    trigger_delete,
};

}  // namespace sql
