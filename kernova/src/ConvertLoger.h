// The logger handed to the meeting SDK: each line becomes "[module]:text" in the host's log. Any thread.
#pragma once

#include "pagelens/NBlogger.h"

class ConvertLoger : public NBlogger {
public:
    static ConvertLoger& instance();
    int log(int level, const char* module, const char* format, va_list args) override;

private:
    ConvertLoger() = default;
};
