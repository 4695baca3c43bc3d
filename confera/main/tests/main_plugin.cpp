// The plug-in tests' main: no application object of its own, since each case's child gets its
// application from the plug-in.
#include <csignal>

#include <gtest/gtest.h>

#include "testing/ChildProcess.h"
#include "testing/LeakSuppressions.h"

int main(int argc, char** argv) {
    signal(SIGPIPE, SIG_IGN);
    const vt::test::ChildRun child(argc, argv);
    if (child)
        child.Run();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
