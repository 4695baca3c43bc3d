/*
 * Holds one SQL value as null, integer, real or text and converts it when read. kind_ decides
 * which stored member counts, so a number left over from an earlier kind is ignored. Conversions
 * give a fallback such as 0 or empty text instead of failing.
 */
#include "sql/Value.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <ctime>

namespace sql {

time time::now() { return time(static_cast<integer>(std::time(nullptr))); }

Value::Value(const char* s) {
    if (s) {
        kind_ = Kind::Text;
        text_ = s;
    }
}

namespace {

// to_chars gives the shortest text that reads back as the same double, whatever the locale; 64
// bytes is ample for it.
std::string doubleText(double d) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, r.ptr);
}

}  // namespace

std::string Value::asString() const {
    switch (kind_) {
    case Kind::Null: return {};
    case Kind::Integer: return std::to_string(int_);
    case Kind::Real: return doubleText(real_);
    case Kind::Text: return text_;
    }
    return {};
}

integer Value::asInteger() const {
    switch (kind_) {
    case Kind::Null: return 0;
    case Kind::Integer: return int_;
    case Kind::Real:
        if (std::isnan(real_))
            return 0;
        // Casting a double outside the integer range is undefined, so it is clamped first: 1e19
        // gives INT64_MAX.
        if (real_ >= 9.2233720368547758e18)
            return INT64_MAX;
        if (real_ <= -9.2233720368547758e18)
            return INT64_MIN;
        return static_cast<integer>(real_);
    case Kind::Text: {
        // Like SQLite: the leading number of the text, 0 when there is none.
        const char* p = text_.c_str();
        while (*p == ' ' || *p == '\t')
            ++p;
        errno = 0;
        char* end = nullptr;
        long long v = std::strtoll(p, &end, 10);
        // "12abc" stops at 'a' and gives 12; "1.5e3" stops at the point and is read again as a
        // real, giving 1500. Text without a number gives 0.
        if (end && (*end == '.' || *end == 'e' || *end == 'E'))
            return Value(std::strtod(p, nullptr)).asInteger();
        return static_cast<integer>(v);
    }
    }
    return 0;
}

double Value::asDouble() const {
    switch (kind_) {
    case Kind::Null: return 0;
    case Kind::Integer: return static_cast<double>(int_);
    case Kind::Real: return real_;
    case Kind::Text: return std::strtod(text_.c_str(), nullptr);
    }
    return 0;
}

void Value::setNull() {
    kind_ = Kind::Null;
    text_.clear();
}

void Value::setString(const std::string& s) {
    kind_ = Kind::Text;
    text_ = s;
}

void Value::setInteger(integer v) {
    kind_ = Kind::Integer;
    int_ = v;
    text_.clear();
}

void Value::setDouble(double v) {
    kind_ = Kind::Real;
    real_ = v;
    text_.clear();
}

// The column type, not the stored kind, picks the form of the literal: text "7" is written as 7
// for type_int. Null comes first and is NULL for every type.
std::string Value::toSql(field_type type) const {
    if (isNull())
        return "NULL";
    switch (type) {
    case type_int:
    case type_bool:
    case type_time: return std::to_string(type == type_bool ? integer(asBool()) : asInteger());
    case type_float: {
        double d = asDouble();
        // Infinity and NaN have no SQL literal.
        return std::isfinite(d) ? doubleText(d) : "NULL";
    }
    default: {
        std::string out = "'";
        for (char c : asString()) {
            out += c;
            // A quote inside the text is doubled: O'Brien becomes 'O''Brien'.
            if (c == '\'')
                out += '\'';
        }
        out += '\'';
        return out;
    }
    }
}

// Kinds must match, so integer 1 differs from real 1.0. Two nulls are equal here, unlike in SQL;
// 0.0 equals -0.0, and NaN does not equal itself.
bool Value::operator==(const Value& other) const {
    if (kind_ != other.kind_)
        return false;
    switch (kind_) {
    case Kind::Null: return true;
    case Kind::Integer: return int_ == other.int_;
    case Kind::Real: return real_ == other.real_;
    case Kind::Text: return text_ == other.text_;
    }
    return false;
}

}  // namespace sql
