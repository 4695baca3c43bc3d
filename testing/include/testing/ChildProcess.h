// Runs a piece of a test in a forked child process. The child runs body() and leaves with its
// result through _exit, so no test state is torn down twice.
#pragma once

#include <chrono>
#include <functional>

#include <sys/types.h>

namespace vt::test {

pid_t ForkChild(const std::function<int()>& body);

// Waits for the child; returns its exit code, 128 + signal when a signal ended it, or -1 on
// time-out (the child is then killed).
int WaitChild(pid_t pid, std::chrono::milliseconds timeout = std::chrono::seconds(30));

}  // namespace vt::test
