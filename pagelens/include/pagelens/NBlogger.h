// The logger the meeting side hands to its libraries: one operation in the first slot of the table.
// The object belongs to the caller and must outlive every library that keeps its pointer; log may
// be called from any thread.
#pragma once

#include <cstdarg>

class NBlogger {
public:
    // One line of the given level (0 progress, 2 error) and module, made from a printf format and
    // its arguments. Callers ignore the result.
    virtual int log(int level, const char* module, const char* format, va_list args) = 0;

protected:
    ~NBlogger() = default;
};
