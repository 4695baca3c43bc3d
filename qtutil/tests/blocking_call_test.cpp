// Blocking calls into another thread: direct on the own thread, waited for on a running one,
// refused on a stopped one.
#include <gtest/gtest.h>

#include <QThread>

#include "qtutil/BlockingCall.h"

TEST(BlockingCallTest, RunsOnTheTargetThreadAndRefusesAStoppedOne) {
    QObject here;
    QThread* ranOn = nullptr;
    EXPECT_TRUE(qtutil::callBlocking(&here, [&] { ranOn = QThread::currentThread(); }));
    EXPECT_EQ(ranOn, QThread::currentThread());

    QThread worker;
    QObject there;
    there.moveToThread(&worker);
    worker.start();
    ranOn = nullptr;
    EXPECT_TRUE(qtutil::callBlocking(&there, [&] { ranOn = QThread::currentThread(); }));
    EXPECT_EQ(ranOn, &worker);

    worker.quit();
    worker.wait();
    bool ran = false;
    EXPECT_FALSE(qtutil::callBlocking(&there, [&] { ran = true; }));
    EXPECT_FALSE(ran);
    EXPECT_FALSE(qtutil::callBlocking(nullptr, [&] { ran = true; }));
    EXPECT_FALSE(ran);
}
