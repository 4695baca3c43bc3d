// Owners of kernel-object handles for the tests: closed, or for a started process killed and closed,
// when a test leaves early, so no sleeper outlives it.
#pragma once

#include <memory>

#include "win/Process.h"

struct HandleCloser {
    void operator()(HANDLE h) const {
        if (h)
            CloseHandle(h);
    }
};
using Handle = std::unique_ptr<void, HandleCloser>;

struct ProcessKiller {
    void operator()(HANDLE h) const {
        TerminateProcess(h, 0);
        CloseHandle(h);
    }
};
using Child = std::unique_ptr<void, ProcessKiller>;
