/*
 * Checks three ways of running work off the calling thread: the growing job pool with its cancel
 * and stop rules, the fixed-size task pool, and the restartable thread. Jobs report through a
 * Shared object and usually block at its gate, so a test can look at busy, idle and pending counts
 * while nothing moves. Counters of living arguments and tasks show that ownership passed to the
 * pools ends in exactly one free. Shared must outlive every job that points to it, so each test
 * declares it before its pool.
 */
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <pthread.h>

#include "Common/EasyThreadPoolMgr.h"
#include "Common/Thread.h"
#include "Common/ThreadPoolAtl.h"
#include "testing/TempEnv.h"
#include "testing/Wait.h"
#include "win/Thread.h"

namespace {

using vt::test::WaitUntil;

struct Shared {
    std::mutex m;
    std::condition_variable cv;
    bool open = false;
    int entered = 0;
    int ran = 0;
    // Holds one entry per job, so a worker that ran two jobs appears twice.
    std::multiset<std::string> names;
    std::set<std::string> systemNames;
    void Open() {
        std::lock_guard lock(m);
        open = true;
        cv.notify_all();
    }
};

// The argument of a job; counts how often arguments are freed.
struct JobArg : CommonData {
    static std::atomic<int> alive;
    Shared* shared;
    bool gated;
    JobArg(Shared* s, bool g) : shared(s), gated(g) { ++alive; }
    ~JobArg() override { --alive; }
};
std::atomic<int> JobArg::alive{0};

// Holds the lock from start to end except while it waits at the gate, where the condition variable
// releases it so that other jobs can enter. entered therefore counts jobs that reached the gate,
// and ran counts those that got past it.
void GatedJob(CommonData* data) {
    auto* arg = static_cast<JobArg*>(data);
    Shared& s = *arg->shared;
    std::unique_lock lock(s.m);
    ++s.entered;
    s.names.insert(GetThreadName());
    char buf[32] = {};
    pthread_getname_np(pthread_self(), buf, sizeof buf);
    s.systemNames.insert(buf);
    s.cv.notify_all();
    if (arg->gated)
        s.cv.wait(lock, [&] { return s.open; });
    ++s.ran;
}

// The pool takes over the task and its argument, so callers keep no pointer. A job with gated set
// to false runs straight through.
stUploadTask* MakeJob(Shared* s, const std::string& name, bool gated = true) {
    return new stUploadTask(GatedJob, new JobArg(s, gated), name);
}

class ThreadPoolTest : public vt::test::TempEnvTest {
protected:
    void TearDown() override { EXPECT_EQ(JobArg::alive, 0) << "job arguments leaked"; }
};

TEST_F(ThreadPoolTest, SixJobsRunOnFiveWorkersWhileTheSixthWaits) {
    Shared s;
    {
        CEasyThreadPoolMgr pool(0);
        EXPECT_TRUE(pool.IsAllIdle());
        for (int i = 0; i < 6; ++i)
            pool.AddJob(MakeJob(&s, "job" + std::to_string(i)));
        // A null job is ignored: the counts below still add up to six, five busy and one pending.
        pool.AddJob(nullptr);
        ASSERT_TRUE(WaitUntil([&] {
            std::lock_guard lock(s.m);
            return s.entered == 5;
        }));
        EXPECT_EQ(pool.BusyCount(), 5u);
        EXPECT_EQ(pool.PendingCount(), 1u);
        EXPECT_FALSE(pool.IsAllIdle());
        s.Open();
        ASSERT_TRUE(WaitUntil([&] { return pool.IsAllIdle() && pool.IdleCount() == 5; }));
        EXPECT_EQ(s.ran, 6);
        std::set<std::string> distinct(s.names.begin(), s.names.end());
        // Six jobs leave only five distinct names, so the sixth ran on a worker that had finished
        // another job, not on a new one.
        EXPECT_EQ(distinct, (std::set<std::string>{"WorkThread No.0", "WorkThread No.1", "WorkThread No.2",
                                                   "WorkThread No.3", "WorkThread No.4"}));
    }
}

TEST_F(ThreadPoolTest, FinishedWorkersReturnIdleAndSurplusIdleOnesEnd) {
    Shared s;
    stThreadPoolParam param;
    // Raised above the default of five so that all twelve jobs run at once and workers up to No.11
    // exist.
    param.maxThreads = 12;
    CEasyThreadPoolMgr pool(0, &param);
    for (int i = 0; i < 12; ++i)
        pool.AddJob(MakeJob(&s, "j" + std::to_string(i)));
    ASSERT_TRUE(WaitUntil([&] {
        std::lock_guard lock(s.m);
        return s.entered == 12;
    }));
    s.Open();
    ASSERT_TRUE(WaitUntil([&] { return pool.IsAllIdle(); }));
    EXPECT_LE(pool.IdleCount(), 5u) << "more than 4 idle workers are cut by about half";
    EXPECT_GE(pool.IdleCount(), 1u);
    // workers 10 and 11 have names longer than the system keeps: cut there, whole in the log name
    EXPECT_EQ(s.names.count("WorkThread No.10"), 1u);
    // "WorkThread No.10" has 16 characters and the system keeps 15, so workers 10 and 11 also show
    // up as "WorkThread No.1". The set holds that name once.
    EXPECT_EQ(s.systemNames.count("WorkThread No.1"), 1u);
    EXPECT_EQ(s.systemNames.count("WorkThread No.10"), 0u);
}

TEST_F(ThreadPoolTest, TheClientCorePoolStartsWithTwoNumberedIdleWorkers) {
    Shared s;
    CEasyThreadPoolMgr pool(2);
    EXPECT_EQ(pool.IdleCount(), 2u);
    pool.AddJob(MakeJob(&s, "a"));
    pool.AddJob(MakeJob(&s, "b"));
    ASSERT_TRUE(WaitUntil([&] {
        std::lock_guard lock(s.m);
        return s.entered == 2;
    }));
    EXPECT_EQ(s.names, (std::multiset<std::string>{"WorkThread No.0", "WorkThread No.1"}));
    // The two jobs took both starting workers, so this idle one was added by the pool.
    EXPECT_EQ(pool.IdleCount(), 1u) << "a new idle worker keeps the minimum of one";
    s.Open();
}

void CancellableJob(CommonData* data) {
    auto* arg = static_cast<JobArg*>(data);
    {
        // The lock ends with this block; held during the polling below, it would keep the test
        // from reading entered.
        std::lock_guard lock(arg->shared->m);
        ++arg->shared->entered;
        arg->shared->cv.notify_all();
    }
    WaitUntil([] { return CEasyThreadPoolMgr::IsCurrentJobCancelled(); });
    std::lock_guard lock(arg->shared->m);
    ++arg->shared->ran;
}

TEST_F(ThreadPoolTest, CancelJobDropsPendingJobsAndStopsRunningOnesCooperatively) {
    Shared s;
    stThreadPoolParam param;
    // With a single worker the second job has to stay pending, where CancelJob can drop it.
    param.maxThreads = 1;
    CEasyThreadPoolMgr pool(0, &param);
    std::atomic<int> onCancelCalls{0};
    auto* running = new stUploadTask(CancellableJob, new JobArg(&s, false), "/tmp/a file.png");
    running->onCancel = [&] { onCancelCalls++; };
    pool.AddJob(running);
    pool.AddJob(MakeJob(&s, "/tmp/waiting.png", false));
    ASSERT_TRUE(WaitUntil([&] {
        std::lock_guard lock(s.m);
        return s.entered == 1;
    }));
    pool.CancelJob("");
    pool.CancelJob("/tmp/waiting.png");
    EXPECT_EQ(pool.PendingCount(), 0u);
    EXPECT_EQ(JobArg::alive, 1) << "the dropped job and its argument are freed";
    // The running job is not killed: it sees the cancelled flag at its next check and returns by
    // itself, so ran still reaches 1. onCancel has already been called when StopJob returns.
    pool.StopJob("/tmp/a file.png");
    EXPECT_EQ(onCancelCalls, 1);
    ASSERT_TRUE(WaitUntil([&] { return pool.IsAllIdle(); }));
    EXPECT_EQ(s.ran, 1);
    EXPECT_EQ(s.entered, 1) << "the cancelled pending job never ran";
}

TEST_F(ThreadPoolTest, StopWorkersLetsRunningJobsFinishAndDeletesPendingOnes) {
    Shared s;
    stThreadPoolParam param;
    param.maxThreads = 2;
    {
        CEasyThreadPoolMgr pool(0, &param);
        for (int i = 0; i < 5; ++i)
            pool.AddJob(MakeJob(&s, "j" + std::to_string(i)));
        ASSERT_TRUE(WaitUntil([&] {
            std::lock_guard lock(s.m);
            return s.entered == 2;
        }));
        pool.StopWorkers();
        EXPECT_EQ(pool.PendingCount(), 0u);
        // Two of the five jobs are blocked at the gate and keep their arguments; the three pending
        // ones were freed.
        EXPECT_EQ(JobArg::alive, 2);
        // Both earlier workers are still blocked and the limit is two, yet this job runs, so
        // stopped workers no longer count against the limit.
        pool.AddJob(MakeJob(&s, "after stop", false));  // a stopped pool starts afresh
        ASSERT_TRUE(WaitUntil([&] {
            std::lock_guard lock(s.m);
            return s.ran == 1;
        }));
        s.Open();
    }
    // The two gated jobs and the later one; the three deleted jobs never ran.
    EXPECT_EQ(s.ran, 3);
}

TEST_F(ThreadPoolTest, DestroyingThePoolWhileAJobRunsNeverKillsIt) {
    Shared s;
    auto pool = std::make_unique<CEasyThreadPoolMgr>(0);
    pool->AddJob(MakeJob(&s, "long"));
    ASSERT_TRUE(WaitUntil([&] {
        std::lock_guard lock(s.m);
        return s.entered == 1;
    }));
    pool.reset();  // waits 1000 ms, then lets the worker go
    s.Open();
    ASSERT_TRUE(WaitUntil([&] {
        std::lock_guard lock(s.m);
        return s.ran == 1;
    }));
    // A separate wait, because the argument is freed only after the job function has returned and
    // ran was already raised.
    ASSERT_TRUE(WaitUntil([&] { return JobArg::alive == 0; }));
}

struct OrderTask : CThreadPoolAtl::ITaskBase {
    static std::atomic<int> alive;
    std::vector<int>* order;
    std::mutex* m;
    int id;
    OrderTask(std::vector<int>* o, std::mutex* mm, int i) : order(o), m(mm), id(i) { ++alive; }
    ~OrderTask() override { --alive; }
    void Run() override {
        std::lock_guard lock(*m);
        order->push_back(id);
    }
};
std::atomic<int> OrderTask::alive{0};

TEST(ThreadPoolAtlTest, OneThreadRunsTasksInOrderAndShutdownRunsWhatWasQueued) {
    std::vector<int> order;
    std::mutex m;
    CThreadPoolAtl pool;
    auto early = std::make_unique<CThreadPoolAtl::CExecuteFunction<>>([] {});
    // The unique_ptr still owns the task after the refusal and frees it; had the pool kept it, it
    // would be freed twice.
    EXPECT_FALSE(pool.QueueTask(early.get())) << "not started; the task stays the caller's";
    EXPECT_EQ(OrderTask::alive, 0);
    ASSERT_TRUE(pool.Initialize(1));
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(pool.QueueTask(new OrderTask(&order, &m, i)));
    std::atomic<bool> ranFunction{false};
    pool.QueueTask(new CThreadPoolAtl::CExecuteFunction<>([&] { ranFunction = true; }));
    // Returns only after the queue is empty, so the results can be read without the mutex.
    pool.Shutdown();
    EXPECT_EQ(order.size(), 50u);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(order[i], i);
    EXPECT_TRUE(ranFunction);
    EXPECT_EQ(OrderTask::alive, 0);

    CThreadPoolAtl perCore;
    ASSERT_TRUE(perCore.Initialize(-1));
    // hardware_concurrency may return 0 when the count is unknown, hence the minimum of one.
    EXPECT_EQ(perCore.GetThreadCount(), int(std::max(1u, std::thread::hardware_concurrency())));
}

struct Sleeper : Runnable {
    std::mutex m;
    std::condition_variable cv;
    // Stays true after the first release, so the second run passes the wait at once.
    bool release = false;
    std::atomic<int> runs{0};
    void Run() override {
        ++runs;
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return release; });
    }
    void Release() {
        std::lock_guard lock(m);
        release = true;
        cv.notify_all();
    }
};

TEST(RunnableThreadTest, StartRefusesWhileRunningAndJoinForReports) {
    Sleeper r;
    Thread t;
    EXPECT_TRUE(t.JoinFor(0)) << "no thread yet";
    ASSERT_TRUE(t.Start(&r));
    EXPECT_FALSE(t.Start(&r));
    EXPECT_TRUE(t.IsRunning());
    // Zero means ask without waiting, and the runnable is still blocked, so the thread cannot have
    // ended.
    EXPECT_FALSE(t.JoinFor(0));
    r.Release();
    t.Join();
    EXPECT_FALSE(t.IsRunning());
    EXPECT_TRUE(t.JoinFor(0));
    ASSERT_TRUE(t.Start(&r));  // a finished thread can run again
    // One below INFINITE makes this the longest timed wait rather than an unlimited one.
    EXPECT_TRUE(t.JoinFor(INFINITE - 1));
    EXPECT_EQ(r.runs, 2);
}

}  // namespace
