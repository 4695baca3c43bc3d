// One row: values by column index (0 the key) over a table's field set. Unset values are null and
// are written as NULL. A row read by a query keeps its values by position in the result, also for
// result columns the definition does not have, and answers names by the result's column names.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sql/Condition.h"
#include "sql/FieldSet.h"
#include "sql/Value.h"
#include "vtsql_export.h"

namespace sql {

class VTSQL_API Record {
public:
    explicit Record(const FieldSet* fields);

    const FieldSet* fields() const { return fields_; }
    // At least the definition's columns; more when a query read more.
    int columnCount() const;

    Value* getValue(int index) {
        return held(index) ? &values_[static_cast<size_t>(index)] : madeValue(index);
    }
    const Value* getValue(int index) const { return valueOf(index); }
    Value* getValue(const std::string& name);
    const Value* getValue(const std::string& name) const;
    Value* getKeyIdValue() { return getValue(0); }
    const Value* getKeyIdValue() const { return getValue(0); }

    // Setters ignore an index outside the record.
    void setNull(int index);
    void setValue(int index, const Value& value);
    void setString(int index, const std::string& value);
    void setInteger(int index, integer value);
    void setDouble(int index, double value);
    void setBool(int index, bool value);
    void setTime(int index, sql::time value);
    void setKeyIdValue(integer value) { setInteger(0, value); }
    // Every value null again, as in a record just made; the memory of its texts is kept for the
    // values set next.
    void setAllNull();

    // Insert of every column of the definition (the key only when it is set).
    Statement toSqlInsert(const std::string& table) const;
    // Update of every column but the key, of the rows whose value in the given column equals this
    // record's (0: the key).
    Statement toSqlUpdate(const std::string& table, int column = 0) const;

private:
    friend class Table;
    // A row read by a query: only the result's columns are held, the definition's others read as
    // null until one is set.
    Record(const FieldSet* fields, size_t resultColumns);
    const Value* valueOf(int index) const {
        return held(index) ? &values_[static_cast<size_t>(index)] : unheldValue(index);
    }
    bool held(int index) const { return index >= 0 && static_cast<size_t>(index) < values_.size(); }
    // a column beyond the values held: null when the definition has it, made when asked to set
    const Value* unheldValue(int index) const;
    Value* madeValue(int index);
    const FieldSet* fields_;
    std::vector<Value> values_;
    std::shared_ptr<const std::vector<std::string>> names_;  // result column names of a read row
};

}  // namespace sql
