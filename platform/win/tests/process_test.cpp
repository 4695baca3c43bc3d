/*
 * Starts real system programs such as sleep, echo and true, and checks them both through their
 * handles and through /proc. Output is captured by swapping this process's own standard
 * descriptors around the start, and several tests also change its signal state, current folder or
 * PATH; all of these are process-wide and are put back afterwards. Child owns most of the started
 * processes, so that an early return from a test ends them. Reaping is followed throughout:
 * OurZombies looks at every child of the test process, so an unreaped child left by one test can
 * fail a later one.
 */
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "OwnedHandles.h"
#include "testing/TempEnv.h"
#include "testing/Wait.h"
#include "win/Process.h"
#include "win/Shell.h"

namespace fs = std::filesystem;

namespace {

// The outcome of one RunCapture. The exit code means something only when started is true.
struct Captured {
    BOOL started = FALSE;
    DWORD error = 0;
    DWORD exitCode = 0;
    std::string out;
};

// Starts a program with our standard output sent to a file, waits for it and collects what it wrote.
Captured RunCapture(const fs::path& outFile, const std::string& program, const std::vector<std::string>& args,
                    const StartOptions& options = {}) {
    Captured run;
    // Close-on-exec keeps this descriptor out of the child. The copies dup2 makes on 1 and 2 do
    // not carry that flag, so the child inherits just those.
    int file = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    // Text still buffered by the test runner must go out first, or it would end up in the captured
    // file.
    fflush(stdout);
    int saved = dup(STDOUT_FILENO);
    int savedErr = dup(STDERR_FILENO);
    int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    dup2(file, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);  // expected complaints of the programs
    close(file);
    close(null);
    HANDLE h = nullptr;
    // Only the start needs the redirection: the child holds its own copies of the descriptors from
    // then on, so ours are restored before the wait.
    run.started = StartProcess(program, args, options, &h, nullptr);
    // Read before the restoring calls, so that nothing in between can change it.
    run.error = GetLastError();
    dup2(saved, STDOUT_FILENO);
    dup2(savedErr, STDERR_FILENO);
    close(saved);
    close(savedErr);
    // After a failed start h is null and the owner does nothing. After a normal end, its attempt
    // to terminate is merely refused and the handle is closed.
    Child process(h);
    if (run.started) {
        EXPECT_EQ(WaitForSingleObject(h, 30000), WAIT_OBJECT_0);
        EXPECT_TRUE(GetExitCodeProcess(h, &run.exitCode));
    }
    // Read after the wait, when the program has written everything.
    run.out = vt::test::ReadFile(outFile);
    return run;
}

// A zombie still has its entry, so a missing one means the process was reaped and not only that it
// ended.
bool ProcessEntryExists(DWORD pid) { return fs::exists("/proc/" + std::to_string(pid)); }

// Waits (bounded) until the pid has no entry left, that is: it ended and was reaped.
bool GoneEventually(DWORD pid) {
    return vt::test::WaitUntil([pid] { return !ProcessEntryExists(pid); });
}

// Children of ours that ended and were not reaped.
std::vector<int> OurZombies() {
    std::vector<int> zombies;
    const std::string me = std::to_string(getpid());
    // Entries that are not processes mostly have no status file; their fields stay empty and fail
    // the parent check, so only a numeric name gets to stoi.
    for (const auto& e : fs::directory_iterator("/proc")) {
        std::ifstream status(e.path() / "status");
        std::string line, state, ppid;
        while (std::getline(status, line)) {
            // rfind with position 0 tests for a prefix. From "PPid:\t123" the search past the
            // blanks leaves "123".
            if (line.rfind("State:", 0) == 0)
                state = line;
            else if (line.rfind("PPid:", 0) == 0)
                ppid = line.substr(line.find_first_not_of(" \t", 5));
        }
        // A zombie's line reads "State:\tZ (zombie)"; the other states have no capital Z.
        if (ppid == me && state.find('Z') != std::string::npos)
            zombies.push_back(std::stoi(e.path().filename().string()));
    }
    return zombies;
}

// Returns the value without its label, so "State:\tS (sleeping)" gives "S (sleeping)". It is empty
// when the process is gone or has no such field.
std::string StatusField(DWORD pid, const std::string& field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0)
            return line.substr(line.find_first_not_of(" \t", field.size() + 1));
    return {};
}

class ProcessTest : public vt::test::TempEnvTest {
protected:
    // The runner is global and may hold references to a finished test's locals, so it is cleared
    // after each test.
    void TearDown() override { SetElevatedRunner({}); }

    // Sleeps far longer than any wait here, so it ends only when a test ends it. A failed start
    // gives an empty owner, which callers assert on before using it.
    Child StartSleeper(DWORD* pid = nullptr, const std::string& program = "/bin/sleep") {
        HANDLE h = nullptr;
        EXPECT_TRUE(StartProcess(program, {"1000"}, StartOptions{}, &h, pid));
        return Child(h);
    }
};

TEST_F(ProcessTest, StartsWithTheArgumentVector) {
    fs::create_directories(env.path("work"));
    // pwd prints the path with links resolved, and the temporary folder may lie behind one.
    const std::string work = fs::canonical(env.path("work")).string();
    // No shell sees the arguments, so "$HOME" and the backquotes come out as written, and the
    // empty last argument leaves a space before the newline. Options are the working folder, then
    // environment entries split at the first "=": "VT_EXTRA=1 2=3" sets "1 2=3". In the last case
    // env itself starts and reports 127 for the command it cannot find, so the start still counts
    // as successful.
    struct Case {
        std::string program;
        std::vector<std::string> args;
        StartOptions options;
        std::string out;
        DWORD exitCode;
    } cases[] = {
        {"/bin/echo", {"a b", "c;d", "$HOME", "'q'", "`x`", ""}, {}, "a b c;d $HOME 'q' `x` \n", 0},
        {"echo", {"found in PATH"}, {}, "found in PATH\n", 0},
        {"printenv", {"VT_EXTRA"}, {{}, {"VT_EXTRA=1 2=3"}}, "1 2=3\n", 0},
        {"printenv", {"HOME"}, {{}, {"HOME=/elsewhere"}}, "/elsewhere\n", 0},  // replaces, not adds
        {"printenv", {"VT_NOT_SET"}, {}, "", 1},
        {"pwd", {}, {work, {}}, work + "\n", 0},
        {"/bin/false", {}, {}, "", 1},
        {"/usr/bin/env", {"/nonexistent/program"}, {}, "", 127},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        Captured run = RunCapture(env.path("out"), c.program, c.args, c.options);
        ASSERT_TRUE(run.started);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.exitCode, c.exitCode);
    }
}

TEST_F(ProcessTest, StartFailures) {
    const fs::path plain = env.path("plain.txt");
    vt::test::WriteFile(plain, "not a program\n");
    const fs::path script = env.path("script");  // executable text without "#!": no shell runs it
    vt::test::WriteFile(script, "touch " + env.path("ran").string() + "\n");
    // With the execute bit set the script passes the permission check and fails on its format;
    // plain.txt lacks the bit and is refused earlier.
    fs::permissions(script, fs::perms::owner_all);
    struct Case {
        std::string program;
        StartOptions options;
        DWORD error;
    } cases[] = {
        {"/nonexistent/program", {}, ERROR_FILE_NOT_FOUND},
        {"vt-no-such-program", {}, ERROR_FILE_NOT_FOUND},
        {plain.string(), {}, ERROR_ACCESS_DENIED},
        {script.string(), {}, ERROR_BAD_EXE_FORMAT},
        {"/bin/true", {env.path("missing").string(), {}}, ERROR_DIRECTORY},
        {"/bin/true", {{}, {"NO_EQUALS_SIGN"}}, ERROR_INVALID_PARAMETER},
        {"/bin/true", {{}, {"=value"}}, ERROR_INVALID_PARAMETER},
        {"", {}, ERROR_INVALID_PARAMETER},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        // Recognisable values, never used as a real handle or pid, show that a failed start leaves
        // both outputs alone.
        HANDLE h = reinterpret_cast<HANDLE>(1);
        DWORD pid = 77;
        SetLastError(0);
        EXPECT_FALSE(StartProcess(c.program, {}, c.options, &h, &pid));
        EXPECT_EQ(GetLastError(), c.error);
        EXPECT_EQ(h, reinterpret_cast<HANDLE>(1));
        EXPECT_EQ(pid, 77u);
    }
    // The script would have created this file had a shell been tried as a fallback.
    EXPECT_FALSE(fs::exists(env.path("ran")));
    EXPECT_EQ(OurZombies(), std::vector<int>{});
}

TEST_F(ProcessTest, WaitTimesOutUntilTerminated) {
    DWORD pid = 0;
    Child p = StartSleeper(&pid);
    ASSERT_TRUE(p);
    EXPECT_NE(pid, 0u);
    // A zero timeout only polls; the next call really waits, for 30 ms.
    EXPECT_EQ(WaitForSingleObject(p.get(), 0), WAIT_TIMEOUT);
    EXPECT_EQ(WaitForSingleObject(p.get(), 30), WAIT_TIMEOUT);
    DWORD code = 0;
    ASSERT_TRUE(GetExitCodeProcess(p.get(), &code));
    EXPECT_EQ(code, STILL_ACTIVE);
    // The code passed here is what the handle reports later, although the process did not exit by
    // itself.
    EXPECT_TRUE(TerminateProcess(p.get(), 42));
    EXPECT_EQ(WaitForSingleObject(p.get(), 30000), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(p.get(), 0), WAIT_OBJECT_0);  // stays signalled
    ASSERT_TRUE(GetExitCodeProcess(p.get(), &code));
    EXPECT_EQ(code, 42u);
    EXPECT_FALSE(ProcessEntryExists(pid));  // reaped by the wait
    SetLastError(0);
    // Ending a process that has already ended is refused, not quietly accepted.
    EXPECT_FALSE(TerminateProcess(p.get(), 1));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

// SIGTERM is 15, SIGKILL 9 and SIGINT 2, giving the codes 143, 137 and 130.
TEST_F(ProcessTest, SignalEndsAreReportedAs128PlusSignal) {
    for (int sig : {SIGTERM, SIGKILL, SIGINT}) {
        SCOPED_TRACE(sig);
        DWORD pid = 0;
        Child p = StartSleeper(&pid);
        ASSERT_TRUE(p);
        // Sent directly and not through TerminateProcess, so no exit code was chosen and the
        // signal alone decides it.
        ASSERT_EQ(kill(static_cast<pid_t>(pid), sig), 0);
        EXPECT_EQ(WaitForSingleObject(p.get(), 30000), WAIT_OBJECT_0);
        DWORD code = 0;
        ASSERT_TRUE(GetExitCodeProcess(p.get(), &code));
        EXPECT_EQ(code, 128u + static_cast<DWORD>(sig));
    }
}

TEST_F(ProcessTest, ChildStartsClean) {
    // An inheritable descriptor, an ignored signal and a blocked one must not reach the child.
    int inheritable = fcntl(open("/dev/null", O_RDONLY | O_CLOEXEC), F_DUPFD, 50);
    ASSERT_GE(inheritable, 50);
    sigset_t block, old;
    sigemptyset(&block);
    sigaddset(&block, SIGUSR1);
    // A blocked mask and ignored signals survive both fork and exec, so they reach the child
    // unless the start resets them.
    pthread_sigmask(SIG_BLOCK, &block, &old);
    auto oldPipe = signal(SIGPIPE, SIG_IGN);
    DWORD pid = 0;
    Child p = StartSleeper(&pid);
    // Restored before the assertion below, which could leave the test with the signals still
    // changed.
    signal(SIGPIPE, oldPipe);
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    ASSERT_TRUE(p);
    EXPECT_FALSE(fs::exists("/proc/" + std::to_string(pid) + "/fd/" + std::to_string(inheritable)));
    close(inheritable);
    // These fields are hexadecimal masks with signal n at bit n - 1, so SIGPIPE, 13, is read by
    // shifting right by 12.
    auto bit = [&](const char* field, int sig) {
        return (std::stoull(StatusField(pid, field), nullptr, 16) >> (sig - 1)) & 1;
    };
    EXPECT_EQ(bit("SigIgn", SIGPIPE), 0u);
    EXPECT_EQ(bit("SigBlk", SIGUSR1), 0u);
    EXPECT_TRUE(TerminateProcess(p.get(), 0));
    EXPECT_EQ(WaitForSingleObject(p.get(), 30000), WAIT_OBJECT_0);
}

// Without a handle nobody waits for the child, yet it must not stay a zombie. The three cases
// differ in who reaps it: closing the handle does so when the process has already ended, otherwise
// it happens some time after the end.
TEST_F(ProcessTest, ChildrenWithoutHandlesAreReaped) {
    struct Case {
        const char* what;
        bool keepHandleUntilEnd;
        bool askForHandle;
    } cases[] = {
        {"handle closed while running", false, true},
        {"no handle asked for", false, false},
        {"handle closed after the end", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DWORD pid = 0;
        HANDLE h = nullptr;
        ASSERT_TRUE(
            StartProcess("/bin/sleep", {"1000"}, StartOptions{}, c.askForHandle ? &h : nullptr, &pid));
        EXPECT_EQ(h != nullptr, c.askForHandle);
        // Closing the handle of a running process must not end it; the kill below succeeds only if
        // the pid still exists.
        if (!c.keepHandleUntilEnd && h) {
            EXPECT_TRUE(CloseHandle(h));
        }
        ASSERT_EQ(kill(static_cast<pid_t>(pid), SIGKILL), 0);  // still ours: not reaped before it ends
        if (c.keepHandleUntilEnd) {
            // Wait for the end without reaping, then close: the close reaps.
            vt::test::WaitUntil([&] { return StatusField(pid, "State").rfind("Z", 0) == 0; });
            EXPECT_TRUE(CloseHandle(h));
            // Checked at once and not polled, as the close itself has to reap.
            EXPECT_FALSE(ProcessEntryExists(pid));
        }
        EXPECT_TRUE(GoneEventually(pid));
    }
    EXPECT_EQ(OurZombies(), std::vector<int>{});
}

TEST_F(ProcessTest, TerminateByIdChecksTheProgram) {
    // A copy of sleep that is replaced while it runs, as an update does.
    const fs::path copy = env.path("bin/napper");
    // A private copy is needed, since one case deletes and replaces the program's file.
    fs::create_directories(copy.parent_path());
    fs::copy_file("/bin/sleep", copy);
    // An expected name with a slash is compared as a full path, one without as a file name. The
    // copy has the same content as /bin/sleep but another path, so it does not match.
    struct Case {
        std::string program;
        std::string expected;  // "" : the program's own path, replaced before the check
        bool killed;
    } cases[] = {
        {"/bin/sleep", "/usr/bin/true", false},
        {"/bin/sleep", "true", false},
        {"/bin/sleep", copy.string(), false},
        {"/bin/sleep", "/bin/sleep", true},  // compared after resolving the /bin link
        {"/bin/sleep", "sleep", true},
        {copy.string(), "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program + " as " + c.expected);
        DWORD pid = 0;
        Child p = StartSleeper(&pid, c.program);
        ASSERT_TRUE(p);
        std::string expected = c.expected;
        // The replacement has to come after the start, so that the running process still uses the
        // old file while the path already names another.
        if (expected.empty()) {
            expected = c.program;
            // Removed first and not overwritten, as Linux refuses to write to a program file that
            // is being executed. The process keeps running from the unlinked file.
            fs::remove(expected);
            fs::copy_file("/bin/true", expected);
        }
        SetLastError(0);
        EXPECT_EQ(TerminateProcessById(pid, expected) != FALSE, c.killed);
        DWORD code = 0;
        if (c.killed) {
            EXPECT_EQ(WaitForSingleObject(p.get(), 30000), WAIT_OBJECT_0);
            EXPECT_TRUE(GetExitCodeProcess(p.get(), &code));
            // The handle was given no code here, so the signal shows: 128 + 9 = 137.
            EXPECT_EQ(code, 128u + SIGKILL);
        } else {
            EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
            // A refusal must leave the process running. The test then ends it through its handle,
            // and the wait reaps it.
            EXPECT_EQ(WaitForSingleObject(p.get(), 0), WAIT_TIMEOUT);
            EXPECT_TRUE(TerminateProcess(p.get(), 0));
            EXPECT_EQ(WaitForSingleObject(p.get(), 30000), WAIT_OBJECT_0);
        }
    }
    // A pid that no longer exists (reaped above) and nonsense.
    DWORD pid = 0;
    {
        HANDLE h = nullptr;
        ASSERT_TRUE(StartProcess("/bin/true", {}, StartOptions{}, &h, &pid));
        EXPECT_EQ(WaitForSingleObject(h, 30000), WAIT_OBJECT_0);
        CloseHandle(h);
    }
    // Besides the ended process these are the two values kill() gives a wider meaning: as a pid_t,
    // 0 is the caller's whole process group and 0xFFFFFFFF becomes -1, every process it may
    // signal. Both must be refused before any signal is sent.
    for (DWORD bad : {pid, DWORD{0}, DWORD{0xFFFFFFFFu}}) {
        SetLastError(0);
        EXPECT_FALSE(TerminateProcessById(bad, "true"));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    }
}

// Runs the test body in another current folder and with another PATH, restoring both.
class Surroundings {
public:
    // The old folder is read before the change; the destructor needs it to get back.
    Surroundings(const fs::path& cwd, const std::string& path) : cwd_(fs::current_path()) {
        const char* p = getenv("PATH");
        path_ = p ? p : "";
        fs::current_path(cwd);
        setenv("PATH", path.c_str(), 1);
    }
    // Runs on an early return too, and before the fixture is torn down, so the current folder is
    // no longer inside the temporary one by then.
    ~Surroundings() {
        fs::current_path(cwd_);
        setenv("PATH", path_.c_str(), 1);
    }

private:
    fs::path cwd_;
    std::string path_;
};

TEST_F(ProcessTest, ElevatedRunnerGetsTheAbsolutePath) {
    struct Call {
        std::string program;
        std::vector<std::string> args;
    };
    // The runner below holds a reference to this vector, so it must not be called once the test
    // body has ended; TearDown clears it.
    std::vector<Call> calls;
    // Records the call and then starts the program normally, so no raised rights are needed.
    SetElevatedRunner(
        [&](const std::string& program, const std::vector<std::string>& args, HANDLE* process, DWORD* pid) {
            calls.push_back({program, args});
            return StartProcess(program, args, StartOptions{}, process, pid);
        });
    const fs::path tool = env.path("bin/tool");
    fs::create_directories(tool.parent_path());
    fs::copy_file("/bin/true", tool);
    const std::string root = env.root().string();
    // "bin" relative to the current folder holds the tool too, but a relative PATH entry is skipped.
    Surroundings here(
        env.root(), "bin:" + env.path("nothing").string() + ":" + tool.parent_path().string() + ":/usr/bin");
    // A bare name is searched in PATH, while one with a slash is taken as a path and normalised:
    // "/bin/../bin/tool" under the root reaches the runner as "/bin/tool" there.
    struct Case {
        std::string program;
        std::string expected;  // "" : refused without calling the runner
    } cases[] = {
        {"tool", tool.string()},
        {"true", "/usr/bin/true"},
        {root + "/bin/../bin/tool", tool.string()},
        {"./bin/tool", tool.string()},  // against the current folder
        {"vt-no-such-program", ""},
        {root + "/bin/missing", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        calls.clear();
        HANDLE h = nullptr;
        DWORD pid = 0;
        SetLastError(0);
        BOOL ok = StartElevated(c.program, {"0", "two words"}, &h, &pid);
        // Owns the handle on every way out of the loop; for the refused cases it is null and
        // nothing happens.
        Child process(h);
        if (c.expected.empty()) {
            EXPECT_FALSE(ok);
            // An empty name counts as not found here, whereas StartProcess answers it with
            // ERROR_INVALID_PARAMETER.
            EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
            EXPECT_TRUE(calls.empty());
            continue;
        }
        ASSERT_TRUE(ok);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].program, c.expected);
        EXPECT_EQ(calls[0].args, (std::vector<std::string>{"0", "two words"}));
        EXPECT_EQ(WaitForSingleObject(h, 30000), WAIT_OBJECT_0);  // the runner's handle comes back
        EXPECT_NE(pid, 0u);
    }
}

TEST_F(ProcessTest, ShellOpenPassesOneArgumentAndLeavesNoZombie) {
    // A stand-in xdg-open that creates the file it is given.
    const fs::path bin = env.path("fakebin");
    fs::create_directories(bin);
    // touch creates a file named after its argument, so the file that appears shows exactly what
    // was passed, and a split or shell-expanded argument would give other names.
    fs::create_symlink("/usr/bin/touch", bin / "xdg-open");
    const fs::path cwd = env.path("cwd");
    fs::create_directories(cwd);
    const char* savedPath = getenv("PATH");
    Surroundings here(cwd, bin.string() + ":" + (savedPath ? savedPath : ""));
    struct Case {
        std::string arg;
        fs::path created;
    } cases[] = {
        {(cwd / "with space;and $(x).txt").string(), cwd / "with space;and $(x).txt"},
        {"-c", cwd / "-c"},  // as an option touch would create nothing
        {"--help", cwd / "--help"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arg);
        EXPECT_TRUE(ShellOpen(c.arg));
        // Polled, as the opener runs as a separate process and may not have created the file when
        // ShellOpen returns.
        EXPECT_TRUE(vt::test::WaitUntil([&] { return fs::exists(c.created); }));
    }
    SetLastError(0);
    EXPECT_FALSE(ShellOpen(""));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    // Now no folder in PATH holds an opener. The Surroundings object still restores the original
    // value at the end.
    setenv("PATH", env.path("nothing").c_str(), 1);
    SetLastError(0);
    EXPECT_FALSE(ShellOpen("https://example.org/"));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    // No handle to the openers is given out, so their reaping can lag behind. The wait allows for
    // that, and the check after it prints the pids that remain.
    vt::test::WaitUntil([] { return OurZombies().empty(); });
    EXPECT_EQ(OurZombies(), std::vector<int>{});
}

}  // namespace
