#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "download/MsgThread.h"
#include "download/TimerThread.h"
#include "testing/Wait.h"

using namespace launchet;

namespace {

struct Worker : CMsgThread {
    std::mutex m;
    std::vector<int> msgs;
    std::atomic<int> ticks1{0}, ticks2{0};
    ~Worker() override { StopAndJoin(); }
    void OnMsg(CMsg* msg) override {
        std::lock_guard<std::mutex> g(m);
        msgs.push_back(msg->type);
    }
    void OnTimer(int id) override { (id == 1 ? ticks1 : ticks2)++; }
};

struct Counted : CMsg {
    explicit Counted(int t, int* alive) : CMsg(t), alive(alive) { ++*alive; }
    ~Counted() override { --*alive; }
    int* alive;
};

using vt::test::WaitUntil;

}  // namespace

TEST(MsgThread, QueueOrderStopAndOwnership) {
    int alive = 0;
    Worker w;
    w.Stop(1);  // never started: nothing
    EXPECT_TRUE(w.PostMsg(new Counted(9, &alive)));
    EXPECT_EQ(alive, 1);
    w.Start();  // destroys what was queued before
    EXPECT_EQ(alive, 0);
    for (int t : {1, 2, 3})
        w.PostMsg(new Counted(t, &alive));
    Counted reserved(-1, &alive);
    EXPECT_FALSE(w.PostMsg(&reserved));  // stays the caller's
    w.Stop(5);
    w.Join();
    EXPECT_FALSE(w.IsRunning());
    EXPECT_EQ(w.ExitCode(), 5);
    EXPECT_EQ(w.msgs, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(alive, 1);  // only the refused one
}

TEST(MsgThread, TimersArriveAsMessagesUntilKilled) {
    Worker w;
    w.Start();
    w.SetTimer(1, 1000000);
    w.SetTimer(1, 10);  // the second interval wins
    w.SetTimer(2, 10);
    WaitUntil([&] { return w.ticks1 >= 3 && w.ticks2 >= 3; });
    EXPECT_GE(w.ticks1.load(), 3);
    w.KillTimer(2);
    w.KillTimer(77);  // unknown: nothing
    // A tick posted before the kill was handled may still sit behind a message posted at once;
    // one posted after that message was handled comes behind every such tick.
    auto handled = [&w](int type) {
        std::lock_guard<std::mutex> g(w.m);
        return std::find(w.msgs.begin(), w.msgs.end(), type) != w.msgs.end();
    };
    w.PostMsg(new CMsg(100));
    WaitUntil([&] { return handled(100); });
    w.PostMsg(new CMsg(101));
    WaitUntil([&] { return handled(101); });
    ASSERT_TRUE(handled(101));
    int after = w.ticks2;
    // Timer 1 keeps its 10 ms interval: ten more of its ticks span many of timer 2's.
    int ticks1 = w.ticks1;
    ASSERT_TRUE(WaitUntil([&] { return w.ticks1 >= ticks1 + 10; }));
    EXPECT_EQ(w.ticks2.load(), after);
    EXPECT_EQ(TimerThread::GetInstance().AddTimer(
                  -1, [](int, void*, int) {}, nullptr, 0),
              0);
    EXPECT_EQ(TimerThread::GetInstance().AddTimer(5, nullptr, nullptr, 0), 0);
}

// The timer thread on its own: ids from 1, a timer that removes itself in its call is called once,
// and one of interval 0 is called at most once per pass, so the others still get their calls.
TEST(TimerThread, IdsRemovalFromTheCallAndZeroIntervals) {
    struct Counts {
        TimerThread* timers = nullptr;
        std::atomic<int> once{0}, zero{0}, other{0};
    } counts;
    TimerThread timers;
    counts.timers = &timers;
    const int first = timers.AddTimer(
        5,
        [](int id, void* arg, int) {
            auto* c = static_cast<Counts*>(arg);
            ++c->once;
            c->timers->RemoveTimer(id);
        },
        &counts, 0);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(timers.AddTimer(
                  0, [](int, void* arg, int) { ++static_cast<Counts*>(arg)->zero; }, &counts, 0),
              2);
    timers.AddTimer(
        5, [](int, void* arg, int) { ++static_cast<Counts*>(arg)->other; }, &counts, 0);
    ASSERT_TRUE(WaitUntil([&] { return counts.other >= 5; }));
    EXPECT_EQ(counts.once.load(), 1);
    EXPECT_GE(counts.zero.load(), 1);
}
