/*
 * Describes one table column and renders it as column text for "create table"; FieldSet joins
 * these texts and numbers the fields.
 */
#include "sql/Field.h"

#include "sql/Condition.h"

namespace sql {

Field::Field(field_use use) : use_(use) {
    if (use == FIELD_KEY) {
        name_ = "_ID";
        type_ = type_int;
        flags_ = flag_primary_key;
    }
}

Field::Field(const std::string& name, field_type type, int flags) : name_(name), type_(type), flags_(flags) {}

// Booleans and times are stored as integers. A type without a case gives empty text, and the
// column is then declared without a type.
std::string Field::getTypeStr() const {
    switch (type_) {
    case type_int:
    case type_bool:
    case type_time: return "INTEGER";
    case type_float: return "REAL";
    case type_text: return "TEXT";
    default: return {};
    }
}

std::string Field::getDefinition() const {
    std::string def = quoteName(name_);
    std::string type = getTypeStr();
    if (!type.empty())
        def += " " + type;
    if (isKeyIdField() || (flags_ & flag_primary_key))
        def += " PRIMARY KEY";
    if (isNotNull())
        def += " NOT NULL";
    return def;
}

}  // namespace sql
