/*
 * Builds SQL conditions as a text with question marks and a list of values beside it. Joining and
 * appending extend both in the same order, so the nth question mark takes the nth value. Column
 * names cannot be bound, so equals and contains quote them into the text.
 */
#include "sql/Condition.h"

namespace sql {

Condition::Condition(std::string text, Params params) : text_(std::move(text)), params_(std::move(params)) {}

Condition Condition::equals(const std::string& column, Value value) {
    return Condition(quoteName(column) + "=?", {std::move(value)});
}

Condition Condition::contains(const std::string& column, const std::string& text) {
    // A search for 50% binds %50\%%, so only the outer percent signs are wildcards.
    return Condition(quoteName(column) + " like ? escape '\\'", {"%" + escapeLike(text) + "%"});
}

Condition& Condition::andAlso(const Condition& other) {
    if (other.empty())
        return *this;
    if (!text_.empty())
        text_ += " and ";
    text_ += other.text_;
    params_.insert(params_.end(), other.params_.begin(), other.params_.end());
    return *this;
}

Condition& Condition::append(const std::string& text, Params params) {
    text_ += text;
    params_.insert(params_.end(), std::make_move_iterator(params.begin()),
                   std::make_move_iterator(params.end()));
    return *this;
}

std::string escapeLike(const std::string& text, char escape) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // The escape character is escaped too, or one in the text would change the meaning of what
        // follows it.
        if (c == '%' || c == '_' || c == escape)
            out += escape;
        out += c;
    }
    return out;
}

std::string quoteName(const std::string& name) {
    std::string out = "\"";
    for (char c : name) {
        out += c;
        if (c == '"')
            out += '"';
    }
    out += '"';
    return out;
}

}  // namespace sql
