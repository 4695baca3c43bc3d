/*
 * Holds the values of one row by column position, beside a FieldSet it only points to, and builds
 * insert and update statements from them. A row read by a query may hold fewer or more values than
 * the definition has columns. Columns it does not hold read as null and get a real value only when
 * something asks to change them.
 */
#include "sql/Record.h"

#include <algorithm>

namespace sql {

Record::Record(const FieldSet* fields)
    : fields_(fields), values_(fields ? static_cast<size_t>(fields->count()) : 0) {}

Record::Record(const FieldSet* fields, size_t resultColumns) : fields_(fields), values_(resultColumns) {
    // room for the definition's columns, so a value handed out never moves when one is made
    if (fields_)
        values_.reserve(std::max(resultColumns, static_cast<size_t>(fields_->count())));
}

// With 5 defined columns, a 2-column result still counts 5, and a 7-column result counts 7.
int Record::columnCount() const {
    const int defined = fields_ ? fields_->count() : 0;
    return std::max(defined, static_cast<int>(values_.size()));
}

// Reading past the held values returns one shared null, so a read never grows the record.
const Value* Record::unheldValue(int index) const {
    if (index < 0 || index >= columnCount())
        return nullptr;
    static const Value kUnreadColumn;
    return &kUnreadColumn;
}

Value* Record::madeValue(int index) {
    if (index < 0 || index >= columnCount())
        return nullptr;
    values_.resize(static_cast<size_t>(columnCount()));
    return &values_[static_cast<size_t>(index)];
}

// Names from the query result, when present, replace those of the definition. If two result
// columns share a name, the first one is found.
const Value* Record::getValue(const std::string& name) const {
    if (names_) {
        for (size_t i = 0; i < names_->size(); ++i) {
            if ((*names_)[i] == name)
                return valueOf(static_cast<int>(i));
        }
        return nullptr;
    }
    const Field* f = fields_ ? fields_->getByName(name) : nullptr;
    return f ? valueOf(f->getIndex()) : nullptr;
}

Value* Record::getValue(const std::string& name) {
    const Value* v = static_cast<const Record*>(this)->getValue(name);
    if (!v)
        return nullptr;
    // Only an address inside values_ may be handed out for writing; anything else is the null
    // shared by all records.
    if (!values_.empty() && v >= values_.data() && v < values_.data() + values_.size())
        return const_cast<Value*>(v);
    // a column the read did not hold: made before it can be set
    const Field* f = fields_ ? fields_->getByName(name) : nullptr;
    return f ? getValue(f->getIndex()) : nullptr;
}

void Record::setAllNull() {
    for (Value& v : values_)
        v.setNull();
}

// Like the other setters by index, does nothing when the index is out of range.
void Record::setNull(int index) {
    if (Value* v = getValue(index))
        v->setNull();
}

void Record::setValue(int index, const Value& value) {
    if (Value* v = getValue(index))
        *v = value;
}

void Record::setString(int index, const std::string& value) {
    if (Value* v = getValue(index))
        v->setString(value);
}

void Record::setInteger(int index, integer value) {
    if (Value* v = getValue(index))
        v->setInteger(value);
}

void Record::setDouble(int index, double value) {
    if (Value* v = getValue(index))
        v->setDouble(value);
}

void Record::setBool(int index, bool value) {
    if (Value* v = getValue(index))
        v->setBool(value);
}

void Record::setTime(int index, sql::time value) {
    if (Value* v = getValue(index))
        v->setTime(value);
}

Statement Record::toSqlInsert(const std::string& table) const {
    Statement st;
    std::string cols, marks;
    int n = fields_ ? fields_->count() : 0;
    for (int i = 0; i < n; ++i) {
        const Field* f = fields_->getByIndex(i);
        const Value* v = valueOf(i);
        // A null key is left out so that SQLite assigns the id. With _ID null and columns a and b,
        // the statement names a and b and has two placeholders.
        if (f->isKeyIdField() && (!v || v->isNull()))
            continue;
        if (!cols.empty()) {
            cols += ",";
            marks += ",";
        }
        cols += quoteName(f->getName());
        marks += "?";
        st.params.push_back(v ? *v : Value());
    }
    // Reached, for example, when the key is the sole column and it is null; an empty column list
    // would not be valid SQL.
    if (cols.empty())
        st.text = "insert into " + quoteName(table) + " default values";
    else
        st.text = "insert into " + quoteName(table) + " (" + cols + ") values (" + marks + ")";
    return st;
}

// The key is never set, and the value searched for is bound last. For _ID, a, b and column 0 the
// parameters are a, b, _ID.
Statement Record::toSqlUpdate(const std::string& table, int column) const {
    Statement st;
    std::string sets;
    int n = fields_ ? fields_->count() : 0;
    for (int i = 0; i < n; ++i) {
        const Field* f = fields_->getByIndex(i);
        if (f->isKeyIdField())
            continue;
        if (!sets.empty())
            sets += ",";
        sets += quoteName(f->getName()) + "=?";
        const Value* v = valueOf(i);
        st.params.push_back(v ? *v : Value());
    }
    const Field* where = fields_ ? fields_->getByIndex(column) : nullptr;
    if (sets.empty() || !where)
        return st;  // empty text: nothing to update
    const Value* v = valueOf(column);
    // "is" so that a null in the column finds the rows holding null.
    st.text =
        "update " + quoteName(table) + " set " + sets + " where " + quoteName(where->getName()) + " is ?";
    st.params.push_back(v ? *v : Value());
    return st;
}

}  // namespace sql
