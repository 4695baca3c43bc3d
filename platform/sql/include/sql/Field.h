// A column descriptor. A table definition is an array of them: the key field first, the columns in
// order, the end marker last, e.g.
//   const sql::Field kDef[] = {sql::Field(sql::FIELD_KEY), sql::Field("name", sql::type_text,
//       sql::flag_not_null), sql::Field(sql::DEFINITION_END)};
#pragma once

#include <string>

#include "sql/Types.h"
#include "vtsql_export.h"

namespace sql {

class VTSQL_API Field {
public:
    explicit Field(field_use use);
    Field(const std::string& name, field_type type, int flags = flag_none);

    const std::string& getName() const { return name_; }
    field_type getType() const { return type_; }
    int getFlags() const { return flags_; }
    // Position in its field set: the key is 0, the columns count from 1. -1 outside a field set.
    int getIndex() const { return index_; }

    bool isKeyIdField() const { return use_ == FIELD_KEY; }
    bool isEndingField() const { return use_ == DEFINITION_END; }
    bool isNotNull() const { return (flags_ & flag_not_null) != 0; }

    // Declared SQLite type: INTEGER for int, bool and time, REAL for float, TEXT for text.
    std::string getTypeStr() const;
    // The column's part of a CREATE TABLE statement.
    std::string getDefinition() const;

private:
    friend class FieldSet;
    field_use use_ = FIELD_DEFAULT;
    std::string name_;
    field_type type_ = type_undefined;
    int flags_ = flag_none;
    int index_ = -1;
};

}  // namespace sql
