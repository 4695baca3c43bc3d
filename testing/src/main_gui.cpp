/*
 * Runs the tests under a QApplication, which is destroyed before the result goes to the exit call.
 */
#include <csignal>

#include <QApplication>
#include <gtest/gtest.h>

#include "testing/GuiExit.h"
#include "testing/LeakSuppressions.h"

int main(int argc, char** argv) {
    signal(SIGPIPE, SIG_IGN);
    ::testing::InitGoogleTest(&argc, argv);
    int rc = 0;
    {
        QApplication app(argc, argv);
        rc = RUN_ALL_TESTS();
    }
    vt::test::ExitWithoutHandlers(rc);
}
