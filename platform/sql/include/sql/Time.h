// A time value of the table layer: a signed 64-bit integer (seconds since the epoch for now()),
// stored as that integer.
#pragma once

#include "sql/Types.h"
#include "vtsql_export.h"

namespace sql {

class VTSQL_API time {
public:
    time() = default;
    explicit time(integer value) : value_(value) {}

    static time now();
    integer asInteger() const { return value_; }

    friend bool operator==(const time&, const time&) = default;

private:
    integer value_ = 0;
};

}  // namespace sql
