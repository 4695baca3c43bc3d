// Runs a piece of a test in a child process: a fresh run of the test program (never a fork of the
// threaded test process) that runs one body, registered by name, and leaves with its result
// through _exit, so no test state is torn down twice. Nothing of the test's memory goes along: the
// body gets its arguments as strings, and the child inherits the environment, the current folder
// and the descriptors passed to it.
//
//   VT_CHILD_BODY(WritesTheLog) {  // its arguments are `args`
//       return Write(args.at(0)) ? 0 : 1;
//   }
//   EXPECT_EQ(vt::test::RunChild("WritesTheLog", {path}), 0);
//
// A body runs after the program's application object is made, as a test would; it returns its exit
// code (98 when it throws). A test program with a main of its own makes a ChildRun first thing.
#pragma once

#include <chrono>
#include <initializer_list>
#include <string>
#include <vector>

#include <sys/types.h>

namespace vt::test {

using ChildArgs = std::vector<std::string>;
using ChildBody = int (*)(const ChildArgs& args);

// Adds a body to the program's table; a name taken twice ends the program at start.
bool RegisterChildBody(const char* name, ChildBody body);

#define VT_CHILD_BODY(name)                                                                            \
    static int name([[maybe_unused]] const ::vt::test::ChildArgs& args);                               \
    [[maybe_unused]] static const bool name##Registered = ::vt::test::RegisterChildBody(#name, &name); \
    static int name([[maybe_unused]] const ::vt::test::ChildArgs& args)

// Starts the named body in a child run. The descriptors in keepOpen stay open in the child under
// their numbers (even when made close-on-exec); all others follow their close-on-exec flag.
// -1 when the program cannot be started.
pid_t StartChild(const std::string& name, const ChildArgs& args = {},
                 std::initializer_list<int> keepOpen = {});

// Waits for the child; returns its exit code, 128 + signal when a signal ended it, or -1 on
// time-out (the child is then killed).
int WaitChild(pid_t pid, std::chrono::milliseconds timeout = std::chrono::seconds(30));

// StartChild then WaitChild.
int RunChild(const std::string& name, const ChildArgs& args = {},
             std::chrono::milliseconds timeout = std::chrono::seconds(30));

// The child side, for the test programs' mains: made before anything reads argv, it takes a child
// run's arguments out of argv; when it holds one, the main makes its application object and calls
// Run instead of running the tests.
class ChildRun {
public:
    ChildRun(int& argc, char** argv);
    explicit operator bool() const { return !m_name.empty(); }
    // Runs the body and leaves the process with its result.
    [[noreturn]] void Run() const;

private:
    std::string m_name;
    ChildArgs m_args;
};

}  // namespace vt::test
