// A condition (the text after "where") or a whole statement together with the values of its "?"
// placeholders. Every condition that holds a value is built this way; plain condition texts are for
// fixed texts only.
#pragma once

#include <string>

#include "sql/Value.h"
#include "vtsql_export.h"

namespace sql {

struct Statement {
    std::string text;
    Params params;
};

class VTSQL_API Condition {
public:
    Condition() = default;
    explicit Condition(std::string text, Params params = {});

    // "column"=? with the value bound.
    static Condition equals(const std::string& column, Value value);
    // "column" like ? escape '\' matching the text anywhere, with % and _ taken literally.
    static Condition contains(const std::string& column, const std::string& text);

    // Joins another condition with " and " (nothing when either side is empty).
    Condition& andAlso(const Condition& other);
    Condition& andEquals(const std::string& column, Value value) {
        return andAlso(equals(column, std::move(value)));
    }
    // Appends text as it is (order by, limit ...), with the values of its placeholders.
    Condition& append(const std::string& text, Params params = {});

    const std::string& text() const { return text_; }
    const Params& params() const { return params_; }
    bool empty() const { return text_.empty(); }

private:
    std::string text_;
    Params params_;
};

// Escapes %, _ and the escape character itself for a LIKE pattern used with ESCAPE '<escape>'.
VTSQL_API std::string escapeLike(const std::string& text, char escape = '\\');
// Quotes an identifier (table or column name) for SQL text.
VTSQL_API std::string quoteName(const std::string& name);

}  // namespace sql
