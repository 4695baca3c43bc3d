// The watchdog ends the whole process, so each case runs in a child; the child's main thread
// stands for a hung shutdown by blocking, bounded, and reports 7 when it outlives the watchdog. The
// child notes when its body starts (the monotonic clock is the machine's), so that the time the
// program takes to start is not counted.
#include "confera_logic/QMonitorExitThread.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "testing/ChildProcess.h"
#include "testing/TempEnv.h"

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

constexpr int kWatchdogChildSurvived = 7;

// The body's start, in the file of its first argument.
void watchdogNoteStart(const vt::test::ChildArgs& args) {
    std::ofstream(args.at(0)) << steady_clock::now().time_since_epoch().count();
}

int watchdogHangFor(milliseconds ms) {
    std::this_thread::sleep_for(ms);
    return kWatchdogChildSurvived;
}

VT_CHILD_BODY(WatchdogArmed) {
    watchdogNoteStart(args);
    confera::QMonitorExitThread::instance()->exitProcessAfter(150);
    return watchdogHangFor(milliseconds(10000));
}

VT_CHILD_BODY(WatchdogArmedTwice) {
    watchdogNoteStart(args);
    auto* watchdog = confera::QMonitorExitThread::instance();
    watchdog->exitProcessAfter(300);
    std::this_thread::sleep_for(milliseconds(200));
    watchdog->exitProcessAfter(300);
    return watchdogHangFor(milliseconds(10000));
}

VT_CHILD_BODY(WatchdogCancelledThenArmed) {
    watchdogNoteStart(args);
    auto* watchdog = confera::QMonitorExitThread::instance();
    watchdog->cancelExit();
    watchdog->exitProcessAfter(100);
    return watchdogHangFor(milliseconds(10000));
}

VT_CHILD_BODY(WatchdogArmedThenCancelled) {
    watchdogNoteStart(args);
    auto* watchdog = confera::QMonitorExitThread::instance();
    watchdog->exitProcessAfter(150);
    watchdog->cancelExit();
    return watchdogHangFor(milliseconds(600));
}

TEST(ExitWatchdog, Cases) {
    const struct {
        const char* name;
        const char* body;
        int exitCode;
        milliseconds atLeast;
    } cases[] = {
        // The watchdog's timer is a coarse one, which Qt may fire up to 5% of its time early.
        {"armed, hung shutdown ends with 0", "WatchdogArmed", 0, milliseconds(142)},
        {"arming twice counts from the second", "WatchdogArmedTwice", 0, milliseconds(200 + 285)},
        {"cancel then arm before the start stays armed", "WatchdogCancelledThenArmed", 0, milliseconds(95)},
        {"arm then cancel leaves the process alone", "WatchdogArmedThenCancelled", kWatchdogChildSurvived,
         milliseconds(600)},
    };
    vt::test::TempEnv env;
    const std::string startFile = env.path("start").string();
    for (const auto& c : cases) {
        std::remove(startFile.c_str());
        int code = vt::test::RunChild(c.body, {startFile}, std::chrono::seconds(20));
        const auto end = steady_clock::now();
        steady_clock::rep startTicks = 0;
        ASSERT_TRUE(std::ifstream(startFile) >> startTicks) << c.name;
        auto elapsed = std::chrono::duration_cast<milliseconds>(
            end - steady_clock::time_point(steady_clock::duration(startTicks)));
        EXPECT_EQ(code, c.exitCode) << c.name;
        EXPECT_GE(elapsed.count(), c.atLeast.count()) << c.name;
        EXPECT_LT(elapsed.count(), 8000) << c.name;
    }
}

}  // namespace
