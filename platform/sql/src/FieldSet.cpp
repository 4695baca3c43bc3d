/*
 * Holds the ordered columns of a table and finds them by position, name or key role. Both
 * constructors stop at the ending field and then number the fields, and Record and Table use those
 * numbers as value positions.
 */
#include "sql/FieldSet.h"

namespace sql {

FieldSet::FieldSet(const Field* definition) {
    // The array must finish with an ending field, as no length is passed; a null pointer gives an
    // empty set.
    for (const Field* f = definition; f && !f->isEndingField(); ++f)
        fields_.push_back(*f);
    for (size_t i = 0; i < fields_.size(); ++i)
        fields_[i].index_ = static_cast<int>(i);
}

FieldSet::FieldSet(std::vector<Field> fields) {
    for (Field& f : fields) {
        if (f.isEndingField())
            break;
        fields_.push_back(std::move(f));
    }
    for (size_t i = 0; i < fields_.size(); ++i)
        fields_[i].index_ = static_cast<int>(i);
}

const Field* FieldSet::getByIndex(int index) const {
    if (index < 0 || index >= count())
        return nullptr;
    return &fields_[static_cast<size_t>(index)];
}

// The match is exact, including case.
const Field* FieldSet::getByName(const std::string& name) const {
    for (const Field& f : fields_) {
        if (f.getName() == name)
            return &f;
    }
    return nullptr;
}

const Field* FieldSet::keyField() const {
    for (const Field& f : fields_) {
        if (f.isKeyIdField())
            return &f;
    }
    return nullptr;
}

std::string FieldSet::getDefinition() const {
    std::string s;
    for (const Field& f : fields_) {
        if (!s.empty())
            s += ", ";
        s += f.getDefinition();
    }
    return s;
}

}  // namespace sql
