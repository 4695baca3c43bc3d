// Command-line texts to argument vectors and back, and starting and waiting for programs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Processes.h"
#include "testing/TempEnv.h"
#include "win/CommandLine.h"
#include "win/Process.h"

using namespace launchet;
using Args = std::vector<std::string>;

TEST(CommandLine, SplitsWithWindowsQuoting) {
    struct Case {
        std::string text;
        Args args;
    } cases[] = {
        {"", {}},
        {"  a  b\tc ", {"a", "b", "c"}},
        {"\"a b\" c", {"a b", "c"}},
        {"\"\"", {""}},
        {"a\\\\b", {"a\\\\b"}},         // backslashes not before a quote are literal
        {"\"a\\\"b\"", {"a\"b"}},       // \" is a quote
        {"\"a\\\\\" b", {"a\\", "b"}},  // \\" is a backslash and the closing quote
        {"a\"b c\"d", {"ab cd"}},
        {"\"a\"\"b\"", {"a\"b"}},  // "" inside quotes is a quote
        {"-param=x -v=\"1 2\"", {"-param=x", "-v=1 2"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommandLineToArgv(c.text), c.args) << c.text;
}

TEST(CommandLine, JoinGivesTheArgumentsBack) {
    const Args lists[] = {
        {},
        {"-do=update", "-param=NBLV.Tavlo:LWE9MQ=="},
        {"a b", "", "q\"uote", "tail\\", "back\\\"slash", "tab\tx", "$(rm -rf x);`y`"},
        {"中文 参数", "-x=1"},
    };
    for (const auto& args : lists)
        EXPECT_EQ(CommandLineToArgv(JoinCommandLine(args)), args);
    EXPECT_EQ(JoinCommandLine({"-do=cfg", "-x=1"}), "-do=cfg -x=1");  // plain arguments stay as they are
    EXPECT_EQ(JoinCommandLine({"a b", ""}), "\"a b\" \"\"");
}

TEST(CommandLine, SplitCommandLine) {
    struct Case {
        std::string text;
        bool ok;
        std::string program, parameters;
    } cases[] = {
        {"\"/opt/a b/x\"   -y  z", true, "/opt/a b/x", "-y  z"},
        {"\"/opt/x\"", true, "/opt/x", ""},
        {"\"/opt/x", false, "", ""},
        {"prog a b", true, "prog", "a b"},
        {"prog", true, "prog", ""},
        {" prog a", true, " prog", "a"},
    };
    for (const auto& c : cases) {
        std::string program, parameters;
        EXPECT_EQ(SplitCommandLine(c.text, program, parameters), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(program, c.program) << c.text;
            EXPECT_EQ(parameters, c.parameters) << c.text;
        }
    }
}

TEST(Processes, WaitModes) {
    struct Case {
        const char* text;
        WaitMode mode;
        std::string event;
    } cases[] = {
        {nullptr, WAIT_MODE_EXIT, ""},    {"WAITEXIT", WAIT_MODE_EXIT, ""},
        {"WAITIDLE", WAIT_MODE_IDLE, ""}, {"WAIT_ready", WAIT_MODE_EVENT, "ready"},
        {"WAIT_", WAIT_MODE_EVENT, ""},   {"waitexit", WAIT_MODE_NONE, ""},
        {"NOWAIT", WAIT_MODE_NONE, ""},
    };
    for (const auto& c : cases) {
        std::string event;
        EXPECT_EQ(ParseWaitMode(c.text, &event), c.mode) << (c.text ? c.text : "null");
        EXPECT_EQ(event, c.event);
    }
}

class RunAndWaitTest : public vt::test::TempEnvTest {
protected:
    std::string Child(const std::string& args) {
        return std::string("\"") + TESTCHILD_PROGRAM + "\" " + args;
    }
    void TearDown() override { SetElevatedRunner(nullptr); }
};

TEST_F(RunAndWaitTest, ExitCodesByMode) {
    struct Case {
        const char* mode;
        std::string args;
        DWORD result, exitCode;
    } cases[] = {
        {nullptr, "exit 5", 0, 5},
        {"WAITEXIT", "exit 0", 0, 0},
        {"WAITEXIT", "exit 3", 0, 3},
        {"WAITIDLE", "exit 5", 0, 0},  // no wait: the exit code is not known
        {"OTHER", "exit 5", 0, 0},
        {"WAIT_vt-launchet-ready", "signal vt-launchet-ready 50", 0, 0},
        {"WAIT_vt-launchet-never", "exit 0", ERROR_OPERATION_ABORTED, 0},
    };
    for (const auto& c : cases) {
        DWORD exitCode = 77;
        EXPECT_EQ(RunAndWait(&exitCode, Child(c.args), false, c.mode), c.result) << c.args;
        EXPECT_EQ(exitCode, c.exitCode) << c.args;
    }
}

TEST_F(RunAndWaitTest, ArgumentsReachTheProgramUnchanged) {
    std::string out = env.path("args.txt").string();
    Args expected = {"a b", "$(touch pwned);`y`", "q\"uote", "中文"};
    DWORD exitCode = 77;
    ASSERT_EQ(
        RunAndWait(&exitCode, Child(JoinCommandLine(Args{"write", out}) + " " + JoinCommandLine(expected)),
                   false, "WAITEXIT"),
        0u);
    EXPECT_EQ(exitCode, 0u);
    EXPECT_EQ(vt::test::ReadFile(out), "a b\n$(touch pwned);`y`\nq\"uote\n中文\n");
}

TEST_F(RunAndWaitTest, ElevatedStartsGoThroughTheRunner) {
    std::string seenProgram;
    Args seenArgs;
    SetElevatedRunner([&](const std::string& program, const Args& args, HANDLE* process, DWORD* pid) {
        seenProgram = program;
        seenArgs = args;
        return StartProcess(program, args, {}, process, pid);
    });
    DWORD exitCode = 77;
    EXPECT_EQ(RunAndWait(&exitCode, Child("exit 4"), true, "WAITEXIT"), 0u);
    EXPECT_EQ(exitCode, 4u);
    EXPECT_EQ(seenProgram, TESTCHILD_PROGRAM);
    EXPECT_EQ(seenArgs, (Args{"exit", "4"}));

    seenProgram.clear();
    EXPECT_EQ(RunAndWait(&exitCode, Child("exit 4"), false, "WAITEXIT"), 0u);
    EXPECT_TRUE(seenProgram.empty());
}

TEST_F(RunAndWaitTest, StartFailuresLeaveTheExitCode) {
    DWORD exitCode = 77;
    const std::string missing = "\"" + env.path("missing").string() + "\" a";
    EXPECT_EQ(RunAndWait(&exitCode, missing, false, nullptr), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RunAndWait(&exitCode, missing, true, nullptr), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RunAndWait(&exitCode, "\"unterminated", false, nullptr), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(exitCode, 77u);

    HANDLE process = nullptr;
    EXPECT_EQ(RunProcess(Child("exit 9"), &process), 0u);
    ASSERT_NE(process, nullptr);
    WaitForSingleObject(process, INFINITE);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeProcess(process, &code));
    EXPECT_EQ(code, 9u);
    CloseHandle(process);
}
