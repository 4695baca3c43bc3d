#include <csignal>

#include <QCoreApplication>
#include <gtest/gtest.h>

#include "testing/ChildProcess.h"
#include "testing/LeakSuppressions.h"

int main(int argc, char** argv) {
    // A write to a closed pipe then fails with EPIPE instead of ending the whole test process.
    signal(SIGPIPE, SIG_IGN);
    const vt::test::ChildRun child(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    if (child)
        child.Run();
    return RUN_ALL_TESTS();
}
