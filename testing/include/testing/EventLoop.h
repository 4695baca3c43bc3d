// Helpers for tests that run on the Qt main thread.
#pragma once

#include <chrono>
#include <functional>

namespace vt::test {

// Processes Qt events until pred() holds or the time-out passes; returns pred().
bool PumpUntil(const std::function<bool()>& pred,
               std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Processes Qt events for the given time; a zero duration processes the events already pending
// (posted ones included) once.
void PumpFor(std::chrono::milliseconds duration);

}  // namespace vt::test
