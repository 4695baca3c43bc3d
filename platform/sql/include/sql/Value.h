// One value of a record or one bound parameter: null, a 64-bit integer, a double or a text (UTF-8
// bytes). Conversions follow SQLite's: a null reads as 0 or an empty text.
#pragma once

#include <concepts>
#include <string>
#include <vector>

#include "sql/Time.h"
#include "sql/Types.h"
#include "vtsql_export.h"

namespace sql {

namespace detail {
class Stmt;
}

class VTSQL_API Value {
public:
    enum class Kind { Null, Integer, Real, Text };

    Value() = default;
    Value(const std::string& s) : kind_(Kind::Text), text_(s) {}
    Value(std::string&& s) : kind_(Kind::Text), text_(std::move(s)) {}
    Value(const char* s);
    template <std::integral T>
    Value(T v) : kind_(Kind::Integer), int_(static_cast<integer>(v)) {}
    Value(double v) : kind_(Kind::Real), real_(v) {}
    Value(sql::time t) : kind_(Kind::Integer), int_(t.asInteger()) {}

    Kind kind() const { return kind_; }
    bool isNull() const { return kind_ == Kind::Null; }

    std::string asString() const;
    integer asInteger() const;
    double asDouble() const;
    bool asBool() const { return asInteger() != 0; }
    sql::time asTime() const { return sql::time(asInteger()); }

    void setNull();
    void setString(const std::string& s);
    void setInteger(integer v);
    void setDouble(double v);
    void setBool(bool v) { setInteger(v ? 1 : 0); }
    void setTime(sql::time t) { setInteger(t.asInteger()); }

    // The value as an SQL literal of the given column type (texts quoted, quotes doubled). The layer
    // itself never builds statements from it; values reach SQLite as bound parameters.
    std::string toSql(field_type type) const;

    bool operator==(const Value& other) const;

private:
    friend class detail::Stmt;  // binds texts without a copy
    Kind kind_ = Kind::Null;
    integer int_ = 0;
    double real_ = 0;
    std::string text_;
};

using Params = std::vector<Value>;

}  // namespace sql
