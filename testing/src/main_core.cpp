#include <csignal>

#include <QCoreApplication>
#include <gtest/gtest.h>

#include "testing/LeakSuppressions.h"

int main(int argc, char** argv) {
    signal(SIGPIPE, SIG_IGN);
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
