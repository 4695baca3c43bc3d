/*
 * Tests how a starting process finds an earlier one through a record in shared memory, and whether
 * it gives way or takes the record over. The fixture opens a real block, while callbacks stand in
 * for the window message and for stopping a process, so a case can set the reply and count the
 * calls. One test replaces the stop callback with the real helper and runs it against child
 * processes. The matching of meeting requests needs no block and is tested on its own.
 */
#include "confera_logic/SingleInstance.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "qtutil/ProcessHelpers.h"
#include "testing/ChildProcess.h"
#include "testing/TempEnv.h"

// POSIX leaves the declaration of environ to the program; the spawn below passes it on so that the
// child gets the same environment.
extern char** environ;

namespace {

// A made-up pid, different from the 77 and 999 written into records below, so a record taken over
// can be told from one left alone.
constexpr DWORD kInstanceOwnPid = 4242;

// Filled by the callbacks of make(), which hold a reference to it: it must outlive the
// SingleInstance made with it.
struct InstanceCalls {
    int sends = 0;
    // One entry for each stop request, in milliseconds. An empty list means that no stop was asked
    // for, {0} that one was asked for without waiting.
    std::vector<DWORD> stops;  // waits
    DWORD stoppedPid = 0;
};

class SingleInstanceBlock : public vt::test::TempEnvTest {
protected:
    void SetUp() override {
        // The pid keeps test processes that run at the same time out of each other's block.
        name_ = "NBLIVE_case_" + std::to_string(getpid());
        // Zero means success. A failed assertion here also skips the test body, which would
        // otherwise use rec() without a mapped block.
        ASSERT_EQ(block_.open(name_, 1024), 0u);
    }
    // Refers to the shared memory itself, so an assignment is at once visible to the instance
    // under test.
    confera::InstanceRecord& rec() { return *static_cast<confera::InstanceRecord*>(block_.data()); }

    // The parameter answers says whether the window responds at all, and reply is what it then
    // says. They are separate because a silent window and an unexpected reply are different cases.
    confera::SingleInstance make(bool answers, uint64_t reply, InstanceCalls& calls) {
        return confera::SingleInstance(
            block_, kInstanceOwnPid,
            [answers, reply, &calls](uint64_t, int, int, uint64_t& out) {
                ++calls.sends;
                out = reply;
                return answers;
            },
            [&calls](DWORD pid, DWORD ms) {
                // Only notes the request and reports 0. No process is touched, so the invented pid
                // 77 can do no harm to a real one.
                calls.stops.push_back(ms);
                calls.stoppedPid = pid;
                return DWORD(0);
            });
    }

    std::string name_;
    confera::CShareMemory block_;
};

// Result 1 means that the running instance took the request and this start gives way; 0 means that
// this start goes on. A recorded window is asked once: "stopping" earns its process a wait of 2000
// ms, while silence or another reply earns none. With a pid but no window there is nobody to ask,
// and the process is stopped directly. When several meetings are allowed, the record is neither
// acted on nor changed.
TEST_F(SingleInstanceBlock, CheckAgainstTheRecord) {
    const struct {
        const char* name;
        int32_t pid;
        uint64_t hwnd;
        bool multiMeet;
        bool answers;
        uint64_t reply;
        int result;
        int sends;
        std::vector<DWORD> stops;
        int32_t pidAfter;
        uint64_t hwndAfter;
    } cases[] = {
        {"first start", 0, 0, false, true, 0, 0, 0, {}, int32_t(kInstanceOwnPid), 0},
        {"running meeting takes over", 77, 9, false, true, confera::kActivateTakenOver, 1, 1, {}, 77, 9},
        {"running meeting stopping",
         77,
         9,
         false,
         true,
         confera::kActivateStopping,
         0,
         1,
         {2000},
         int32_t(kInstanceOwnPid),
         0},
        {"window does not answer", 77, 9, false, false, 0, 0, 1, {0}, int32_t(kInstanceOwnPid), 0},
        {"other reply", 77, 9, false, true, 5, 0, 1, {0}, int32_t(kInstanceOwnPid), 0},
        {"first still starting", 77, 0, false, true, 0, 0, 0, {0}, int32_t(kInstanceOwnPid), 0},
        {"several meetings allowed", 77, 9, true, true, 0, 0, 0, {}, 77, 9},
    };
    for (const auto& c : cases) {
        // The whole record is written anew, because the case before may have left this instance's
        // own pid in it.
        rec() = {0, c.pid, uint32_t(c.hwnd), 0};
        InstanceCalls calls;
        confera::SingleInstance instance = make(c.answers, c.reply, calls);
        EXPECT_EQ(instance.checkOneInstance(3, 4711, c.multiMeet), c.result) << c.name;
        EXPECT_EQ(calls.sends, c.sends) << c.name;
        EXPECT_EQ(calls.stops, c.stops) << c.name;
        EXPECT_EQ(rec().pid, c.pidAfter) << c.name;
        EXPECT_EQ(rec().hwnd, c.hwndAfter) << c.name;
    }
}

TEST_F(SingleInstanceBlock, RecordUpdates) {
    InstanceCalls calls;
    confera::SingleInstance instance = make(true, 0, calls);
    instance.saveInfo(kInstanceOwnPid, 55);
    instance.saveMeetId(4711);
    EXPECT_EQ(instance.sharedPid(), kInstanceOwnPid);
    EXPECT_EQ(rec().meetId, 4711);
    // A second handle of the same name sees the same record.
    confera::CShareMemory other;
    ASSERT_EQ(other.open(name_, 1024), 0u);
    EXPECT_EQ(static_cast<confera::InstanceRecord*>(other.data())->hwnd, 55u);
    // The record still holds pid 4242, so the clear applies and resets both pid and window.
    instance.clearOwnRecord();
    EXPECT_EQ(rec().pid, 0);
    EXPECT_EQ(rec().hwnd, 0u);
    // A record overwritten by a later process stays.
    rec() = {0, 999, 2, 1};
    instance.clearOwnRecord();
    EXPECT_EQ(rec().pid, 999);
    // A name of 260 characters must be refused with a non-zero code.
    EXPECT_NE(confera::CShareMemory().open(std::string(260, 'n'), 1024), 0u);
    // The window is recorded only into this process's own record.
    EXPECT_FALSE(instance.saveOwnWindow(77));
    EXPECT_EQ(rec().hwnd, 2u);
    rec() = {0, int32_t(kInstanceOwnPid), 0, 1};
    // Now the record carries pid 4242, so the window is stored and the pid stays as it was.
    EXPECT_TRUE(instance.saveOwnWindow(77));
    EXPECT_EQ(rec().hwnd, 77u);
    EXPECT_EQ(rec().pid, int32_t(kInstanceOwnPid));
}

// Returns -1 when the program cannot be started; posix_spawn reports failure through its return
// value. The child sleeps for 30 seconds, so it ends by itself even if a test stops early. The
// caller has to reap it.
pid_t spawnInstanceSleeper(const std::string& program) {
    pid_t pid = 0;
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>("30"), nullptr};
    return posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) == 0 ? pid : -1;
}

TEST_F(SingleInstanceBlock, OnlyTheLauncherProgramIsStopped) {
    const std::string launcher = env.path("app/launchet").string();
    std::filesystem::create_directories(env.path("app"));
    // A real copy, not a link, gives the child an executable path of its own. Both cases then run
    // the same code and differ only in the path.
    std::filesystem::copy_file("/bin/sleep", launcher);
    std::filesystem::permissions(launcher, std::filesystem::perms::owner_all);

    const struct {
        const char* name;
        std::string program;
        bool stopped;
    } cases[] = {
        {"the launcher program", launcher, true},
        {"a stale pid of another program", "/bin/sleep", false},
    };
    for (const auto& c : cases) {
        pid_t pid = spawnInstanceSleeper(c.program);
        // This must stop the test: with pid -1 the kill() below would signal every process the
        // user may signal.
        ASSERT_GT(pid, 0) << c.name;
        // The window is 0, so checkOneInstance goes straight to the stop callback. That is why the
        // send callback below can be null.
        rec() = {0, int32_t(pid), 0, 0};
        confera::SingleInstance instance(
            block_, kInstanceOwnPid, nullptr, [&launcher](DWORD target, DWORD ms) {
                return qtutil::waitProcessOrTerminate(target, kInstanceOwnPid, ms,
                                                      QString::fromStdString(launcher));
            });
        EXPECT_EQ(instance.checkOneInstance(3, 4711, false), 0) << c.name;
        // The record is taken over in both cases, even when the process it named is left running.
        EXPECT_EQ(rec().pid, int32_t(kInstanceOwnPid)) << c.name;
        if (c.stopped) {
            // 128 plus the signal number is the shell's way of reporting death by signal, here 128
            // + 9 = 137.
            EXPECT_EQ(vt::test::WaitChild(pid, std::chrono::seconds(10)), 128 + SIGKILL) << c.name;
        } else {
            // Signal 0 delivers nothing and only checks that the pid exists.
            EXPECT_EQ(kill(pid, 0), 0) << c.name;  // still running
            kill(pid, SIGKILL);
            EXPECT_EQ(vt::test::WaitChild(pid, std::chrono::seconds(10)), 128 + SIGKILL) << c.name;
        }
    }
}

// The values are compared at full width. 4711 + 2^32 is 4294972007, whose low 32 bits are again
// 4711, so cutting it down to int would wrongly match.
TEST(SingleInstanceMessages, OwnMeetingRequest) {
    const struct {
        const char* name;
        uint64_t wParam;
        int64_t lParam;
        bool own;
    } cases[] = {
        {"same domain and meeting", 3, 4711, true},
        {"other meeting", 3, 4712, false},
        {"other domain", 4, 4711, false},
        {"negative domain widened by the sender", uint64_t(int64_t(-2)), 4711, false},
        {"meeting id beyond int", 3, 4711 + (int64_t(1) << 32), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(confera::isOwnMeetingRequest(3, 4711, c.wParam, c.lParam), c.own) << c.name;
    // A negative domain arrives sign-extended, -2 as 0xFFFFFFFFFFFFFFFE, and must still equal the
    // int -2.
    EXPECT_TRUE(confera::isOwnMeetingRequest(-2, 4711, uint64_t(int64_t(-2)), 4711));
}

}  // namespace
