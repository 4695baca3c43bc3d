/*
 * Splits command lines and starts real processes through the helpers to check their arguments,
 * exit codes and return values. Elevated starts are redirected to a runner installed by the test,
 * so no rights are raised. The last test starts sleeping and short-lived processes to see which of
 * them waitProcessOrTerminate ends.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "qtutil/ProcessHelpers.h"
#include "testing/TempEnv.h"

using namespace qtutil;

namespace {

class ProcessHelpersTest : public vt::test::TempEnvTest {
protected:
    // The elevation test installs a lambda that captures its locals by reference; left in place it
    // would outlive them.
    void TearDown() override { SetElevatedRunner(nullptr); }
};

// The program ends at the first blank after its name, or at the closing quote if the text starts
// with one. Blanks around the arguments are trimmed, but a blank at the very start stays with the
// program: " lead x" splits into " lead" and "x".
TEST(SplitCommandLine, Texts) {
    struct Case {
        const char* cmd;
        bool ok;
        const char* program;
        const char* args;
    } cases[] = {
        {"prog -a -b", true, "prog", "-a -b"},
        {"\"C:\\Program Files\\x.exe\"  -do=cfg ", true, "C:\\Program Files\\x.exe", "-do=cfg"},
        {"\"unclosed -a", false, "", ""},
        {"prog", true, "prog", ""},
        {" lead x", true, " lead", "x"},
    };
    for (const Case& c : cases) {
        // Both start out filled, so the unclosed quote row shows that a failed split empties them.
        QString program = "old", args = "old";
        EXPECT_EQ(splitCommandLine(c.cmd, program, args), c.ok) << c.cmd;
        EXPECT_EQ(program, c.program) << c.cmd;
        EXPECT_EQ(args, c.args) << c.cmd;
    }
}

TEST_F(ProcessHelpersTest, ArgumentsReachTheProgramUnchangedAndExitCodesComeBack) {
    std::string out = env.path("args.txt").string();
    DWORD code = 99;
    // Blanks, quotes and shell characters are plain argument text: no shell sees them.
    QStringList args{"-c",
                     "printf '%s|' \"$@\" > \"$0\"; exit 7",
                     QString::fromStdString(out),
                     "a b",
                     "$(touch pwned)",
                     "\"q\";ls"};
    // With sh -c the first argument after the script becomes $0, here the output file, and the
    // other three become $@. The script writes each of these followed by a bar.
    EXPECT_EQ(runAndWait(code, "/bin/sh", args, false), 0u);
    EXPECT_EQ(code, 7u);
    EXPECT_EQ(vt::test::ReadFile(out), "a b|$(touch pwned)|\"q\";ls|");
    // This file would appear in the working directory if a shell had run the command substitution
    // in the argument.
    EXPECT_FALSE(std::filesystem::exists("pwned"));

    // A program that cannot be found shows up in the return value, which is separate from the exit
    // code.
    EXPECT_EQ(runAndWait(code, QString::fromStdString(env.path("nothing").string()), {}, false), 2u);
    HANDLE h = nullptr;
    EXPECT_EQ(startProcess("/bin/true", {}, &h), 0u);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(WaitForSingleObject(h, 10000), WAIT_OBJECT_0);
    // The handle from startProcess belongs to the caller, who closes it after the wait.
    CloseHandle(h);
}

TEST_F(ProcessHelpersTest, ElevationGoesThroughTheRunner) {
    std::vector<std::string> seen;
    SetElevatedRunner(
        [&](const std::string& program, const std::vector<std::string>& args, HANDLE* process, DWORD* pid) {
            seen = args;
            // The program goes in front of its arguments, so one vector records the whole request.
            seen.insert(seen.begin(), program);
            return StartProcess("/bin/sh", {"-c", "exit 3"}, StartOptions{}, process, pid);
        });
    DWORD code = 0;
    EXPECT_EQ(runAndWait(code, "/bin/true", {"-do=cfg", "x y"}, true), 0u);
    // /bin/true would exit with 0; the 3 proves that the wait was on the process the runner
    // supplied.
    EXPECT_EQ(code, 3u);
    EXPECT_EQ(seen, (std::vector<std::string>{"/bin/true", "-do=cfg", "x y"}));
    EXPECT_EQ(runElevated("", {}), 11u);
}

TEST_F(ProcessHelpersTest, WaitOrTerminateKillsOnlyTheExpectedProgram) {
    // Thirty seconds is far longer than the short waits below, so the process is still running
    // unless something kills it.
    auto startSleeper = [] {
        DWORD pid = 0;
        HANDLE h = nullptr;
        EXPECT_TRUE(StartProcess("/bin/sleep", {"30"}, StartOptions{}, &h, &pid));
        return std::make_pair(h, pid);
    };
    auto [h, pid] = startSleeper();
    // Another program's name: the pid is not killed.
    EXPECT_EQ(waitProcessOrTerminate(pid, 1, 50, "/usr/bin/python3"), 5u);
    DWORD exitCode = 0;
    EXPECT_TRUE(GetExitCodeProcess(h, &exitCode));
    EXPECT_EQ(exitCode, DWORD(STILL_ACTIVE));
    // The bare file name is enough to match a program started as /bin/sleep.
    EXPECT_EQ(waitProcessOrTerminate(pid, 1, 50, "sleep"), 0u);
    EXPECT_EQ(WaitForSingleObject(h, 10000), WAIT_OBJECT_0);
    CloseHandle(h);

    HANDLE quick = nullptr;
    DWORD quickPid = 0;
    ASSERT_TRUE(StartProcess("/bin/sh", {"-c", "exit 0"}, StartOptions{}, &quick, &quickPid));
    EXPECT_EQ(WaitForSingleObject(quick, 10000), WAIT_OBJECT_0);
    CloseHandle(quick);  // reaped: the pid is gone
    EXPECT_EQ(waitProcessOrTerminate(quickPid, 1, 50, "sh"), 87u);
    // Pid 0 means the caller's whole process group to kill, so it must be turned down like a pid
    // that no longer exists.
    EXPECT_EQ(waitProcessOrTerminate(0, 1, 50, "sh"), 87u);
}

}  // namespace
