// The fields of one table definition, numbered in order.
#pragma once

#include <string>
#include <vector>

#include "sql/Field.h"
#include "vtsql_export.h"

namespace sql {

class VTSQL_API FieldSet {
public:
    // Reads a definition array up to its end marker.
    explicit FieldSet(const Field* definition);
    explicit FieldSet(std::vector<Field> fields);

    int count() const { return static_cast<int>(fields_.size()); }
    const Field* getByIndex(int index) const;  // null outside the definition
    const Field* getByName(const std::string& name) const;
    // The key field, or null when the definition has none.
    const Field* keyField() const;

    // "col1, col2, ..." as a CREATE TABLE column list.
    std::string getDefinition() const;

private:
    std::vector<Field> fields_;
};

}  // namespace sql
