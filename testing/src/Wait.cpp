/*
 * Polls a condition every 2 ms until it holds or time runs out.
 */
#include "testing/Wait.h"

#include <thread>

namespace vt::test {

bool WaitUntil(const std::function<bool()>& pred, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!pred()) {
        // A last look catches a condition met during the sleep.
        if (std::chrono::steady_clock::now() >= end)
            return pred();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace vt::test
