// Argument blocks of queued tasks and posted callbacks. The caller makes one on the heap; the task
// or the receiving window owns it and frees it. A null text is kept as the empty text.
#pragma once

#include <cstdint>
#include <string>

struct stCallbackArg {
    stCallbackArg(intptr_t value, const char* text) : value(value), text(text ? text : "") {}
    virtual ~stCallbackArg() = default;

    intptr_t value;  // a window handle or a number
    std::string text;
};

struct stCallbackArg2 : stCallbackArg {
    stCallbackArg2(const char* text2, intptr_t value, const char* text)
        : stCallbackArg(value, text), text2(text2 ? text2 : "") {}

    std::string text2;
};

// The local searches pass (keyword, page, window, null).
struct stCallbackArg3 : stCallbackArg2 {
    stCallbackArg3(const char* text2, int number, intptr_t value, const char* text)
        : stCallbackArg2(text2, value, text), number(number) {}

    int number;  // for example a page number
};
