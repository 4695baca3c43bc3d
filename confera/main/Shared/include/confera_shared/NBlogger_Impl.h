// The process logger handed to the meeting engine: every line goes to the process log unchanged.
// Any thread.
#pragma once

#include "pagelens/NBlogger.h"

namespace confera {

class NBlogger_Impl : public NBlogger {
public:
    static NBlogger_Impl& instance();
    int log(int level, const char* module, const char* format, va_list args) override;
};

}  // namespace confera
