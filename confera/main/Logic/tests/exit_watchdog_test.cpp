// The watchdog ends the whole process, so each case runs in a child; the child's main thread
// stands for a hung shutdown by blocking, bounded, and reports 7 when it outlives the watchdog.
#include "confera_logic/QMonitorExitThread.h"

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "testing/ChildProcess.h"

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

constexpr int kWatchdogChildSurvived = 7;

int watchdogHangFor(milliseconds ms) {
    std::this_thread::sleep_for(ms);
    return kWatchdogChildSurvived;
}

TEST(ExitWatchdog, Cases) {
    const struct {
        const char* name;
        int (*body)();
        int exitCode;
        milliseconds atLeast;
    } cases[] = {
        {"armed, hung shutdown ends with 0",
         [] {
             confera::QMonitorExitThread::instance()->exitProcessAfter(150);
             return watchdogHangFor(milliseconds(10000));
         },
         0, milliseconds(150)},
        {"arming twice counts from the second",
         [] {
             auto* watchdog = confera::QMonitorExitThread::instance();
             watchdog->exitProcessAfter(300);
             std::this_thread::sleep_for(milliseconds(200));
             watchdog->exitProcessAfter(300);
             return watchdogHangFor(milliseconds(10000));
         },
         0, milliseconds(500)},
        {"cancel then arm before the start stays armed",
         [] {
             auto* watchdog = confera::QMonitorExitThread::instance();
             watchdog->cancelExit();
             watchdog->exitProcessAfter(100);
             return watchdogHangFor(milliseconds(10000));
         },
         0, milliseconds(100)},
        {"arm then cancel leaves the process alone",
         [] {
             auto* watchdog = confera::QMonitorExitThread::instance();
             watchdog->exitProcessAfter(150);
             watchdog->cancelExit();
             return watchdogHangFor(milliseconds(600));
         },
         kWatchdogChildSurvived, milliseconds(600)},
    };
    for (const auto& c : cases) {
        auto start = steady_clock::now();
        pid_t pid = vt::test::ForkChild(c.body);
        int code = vt::test::WaitChild(pid, std::chrono::seconds(20));
        auto elapsed = std::chrono::duration_cast<milliseconds>(steady_clock::now() - start);
        EXPECT_EQ(code, c.exitCode) << c.name;
        EXPECT_GE(elapsed.count(), c.atLeast.count()) << c.name;
        EXPECT_LT(elapsed.count(), 8000) << c.name;
    }
}

}  // namespace
