// Waiting in tests on conditions that other threads or processes make true.
#pragma once

#include <chrono>
#include <functional>

namespace vt::test {

// Checks pred() every few milliseconds until it holds or the time-out passes; returns pred(). For
// conditions that nothing announces (another process's state, a library's internal state); the
// time-out only keeps a broken build from hanging. On the Qt main thread use PumpUntil (EventLoop.h).
bool WaitUntil(const std::function<bool()>& pred,
               std::chrono::milliseconds timeout = std::chrono::seconds(30));

}  // namespace vt::test
