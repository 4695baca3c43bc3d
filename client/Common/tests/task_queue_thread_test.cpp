/*
 * Checks the single-worker task queue in its two modes, a loop worker that waits for more tasks
 * and a run-once worker that drains the queue and ends, and then the reentrant lock. Gate holds a
 * task inside the worker so that the test can act at a known moment, and Recorder keeps the order
 * in which tasks ran. Both are declared before the queue that uses them, so tasks still running
 * while the queue is destroyed have valid references.
 */
#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <pthread.h>

#include "Common/Lock.h"
#include "Common/TaskQueueThread.h"
#include "testing/TempEnv.h"
#include "win/Thread.h"

namespace {

// A gate a task can wait at until the test opens it.
class Gate {
public:
    void Open() {
        std::lock_guard lock(m_);
        open_ = true;
        cv_.notify_all();
    }
    // Reports its arrival before it blocks, so WaitEntered returns only once the task is really
    // running. Both flags stay set, so opening the gate before a task arrives lets it straight
    // through.
    void Wait() {
        std::unique_lock lock(m_);
        entered_ = true;
        cv_.notify_all();
        cv_.wait(lock, [&] { return open_; });
    }
    void WaitEntered() {
        std::unique_lock lock(m_);
        cv_.wait(lock, [&] { return entered_; });
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    bool open_ = false, entered_ = false;
};

// Records the order in which tasks ran.
struct Recorder {
    std::mutex m;
    std::vector<int> ran;
    void Add(int v) {
        std::lock_guard lock(m);
        ran.push_back(v);
    }
    std::vector<int> Get() {
        std::lock_guard lock(m);
        return ran;
    }
};

class TaskQueueThreadTest : public vt::test::TempEnvTest {};

TEST_F(TaskQueueThreadTest, TasksFromSeveralThreadsRunOneAtATimeInAddOrder) {
    auto queue = std::make_shared<CTaskQueueThread>("sendThread");
    Recorder ran;
    std::mutex addMutex;
    std::vector<int> added;
    std::atomic<int> inside{0};
    std::atomic<bool> overlap{false};
    auto task = [&](void* arg) {
        // fetch_add returns the value before the addition, so anything but 0 means another task
        // was inside at the same time.
        if (inside.fetch_add(1) != 0)
            overlap = true;
        ran.Add(static_cast<int>(reinterpret_cast<intptr_t>(arg)));
        inside.fetch_sub(1);
    };
    ASSERT_TRUE(queue->Start());
    std::vector<std::thread> adders;
    for (int t = 0; t < 4; ++t) {
        adders.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                // The lock covers both the note in added and the AddTask call; without it two
                // threads could note their ids in one order and queue them in the other. Ids are
                // unique because each thread adds fewer than 1000: thread 3, round 199 gives 3199.
                std::lock_guard lock(addMutex);  // an owner may add while holding its own locks
                int id = t * 1000 + i;
                added.push_back(id);
                queue->AddTask(task, reinterpret_cast<void*>(static_cast<intptr_t>(id)));
            }
        });
    }
    for (auto& a : adders)
        a.join();
    std::promise<void> last;
    // Queued after all the others, so once it runs they have all finished.
    queue->AddTask([&](void*) { last.set_value(); }, nullptr);
    last.get_future().wait();
    EXPECT_EQ(ran.Get(), added);
    EXPECT_FALSE(overlap);
}

TEST_F(TaskQueueThreadTest, AddTaskReportsAnEmptyQueueAndStartRefusesASecondWorker) {
    Gate gate;
    CTaskQueueThread queue("q");
    EXPECT_TRUE(queue.AddTask([&](void*) { gate.Wait(); }, nullptr));
    // The first task is still waiting because no worker has started, so the queue was not empty
    // and the answer is false.
    EXPECT_FALSE(queue.AddTask([](void*) {}, nullptr));
    EXPECT_FALSE(queue.IsRunning());
    EXPECT_TRUE(queue.Start());
    gate.WaitEntered();
    EXPECT_TRUE(queue.IsRunning());
    EXPECT_FALSE(queue.Start());
    // Must come before the queue goes out of scope, or its destructor would meet a worker blocked
    // at the gate.
    gate.Open();
}

TEST_F(TaskQueueThreadTest, ClearTaskDropsWaitingTasksAndStopEndsTheWorker) {
    Gate gate;
    Recorder ran;
    CTaskQueueThread queue("loop");
    queue.AddTask(
        [&](void*) {
            gate.Wait();
            ran.Add(1);
        },
        nullptr);
    queue.AddTask([&](void*) { ran.Add(2); }, nullptr);
    queue.AddTask([&](void*) { ran.Add(3); }, nullptr);
    ASSERT_TRUE(queue.Start());
    gate.WaitEntered();
    // Task 1 is already running and is not affected; tasks 2 and 3 are dropped, which leaves 1 and
    // 4 in the record.
    EXPECT_TRUE(queue.ClearTask(false));
    gate.Open();  // the running task finishes normally
    std::promise<void> done;
    queue.AddTask(
        [&](void*) {
            ran.Add(4);
            done.set_value();
        },
        nullptr);
    done.get_future().wait();
    EXPECT_TRUE(queue.IsRunning()) << "without stop the loop worker waits for new tasks";
    EXPECT_EQ(ran.Get(), (std::vector<int>{1, 4}));

    // With true the worker is also told to end, so the wait that follows can return.
    queue.ClearTask(true);
    EXPECT_TRUE(queue.WaitForWorker(INFINITE));
    EXPECT_FALSE(queue.IsRunning());
}

TEST_F(TaskQueueThreadTest, RunOnceDrainsTasksAddedMeanwhileAndRestarts) {
    Recorder ran;
    std::string seenName, seenSystemName;
    // The first task is handed to the constructor, before the queue has an address to capture, so
    // it reaches the queue through this pointer. It must be set before Start.
    CTaskQueueThread* self = nullptr;
    CTaskQueueThread queue(
        [&](void*) {
            ran.Add(1);
            // a task adding to its own queue runs in the same drain, before the worker ends
            self->AddTask([&](void*) { ran.Add(2); }, nullptr);
            seenName = GetThreadName();
            char buf[32] = {};
            pthread_getname_np(pthread_self(), buf, sizeof buf);
            seenSystemName = buf;
        },
        nullptr, true, "Veltis_upgradethread");
    self = &queue;
    ASSERT_TRUE(queue.Start());
    ASSERT_TRUE(queue.WaitForWorker(INFINITE));
    EXPECT_EQ(ran.Get(), (std::vector<int>{1, 2}));
    EXPECT_EQ(seenName, "Veltis_upgradethread");
    EXPECT_EQ(seenSystemName, "Veltis_upgradet");  // the system keeps 15 bytes

    // The first worker has drained the queue and ended, so the add finds it empty and a second
    // Start is accepted. The constructor's task does not run again.
    EXPECT_TRUE(queue.AddTask([&](void*) { ran.Add(3); }, nullptr));
    ASSERT_TRUE(queue.Start());
    ASSERT_TRUE(queue.WaitForWorker(INFINITE));
    EXPECT_EQ(ran.Get(), (std::vector<int>{1, 2, 3}));
}

TEST_F(TaskQueueThreadTest, RunOnceTaskAddedWhileTheWorkerEndsIsNeverLost) {
    // Many short rounds: add from another thread while the worker is finishing, then Start.
    for (int round = 0; round < 200; ++round) {
        std::atomic<int> count{0};
        CTaskQueueThread queue([&](void*) { count++; }, nullptr, true);
        ASSERT_TRUE(queue.Start());
        std::thread adder([&] { queue.AddTask([&](void*) { count++; }, nullptr); });
        adder.join();
        queue.Start();  // does nothing while the worker still runs, which then runs the task
        ASSERT_TRUE(queue.WaitForWorker(INFINITE));
        // The Start above can be refused by a worker that is just ending. The added task then
        // still waits in the queue, and a new Start must run it, so the count reaches 2 either
        // way.
        if (count != 2) {
            queue.Start();
            ASSERT_TRUE(queue.WaitForWorker(INFINITE));
        }
        EXPECT_EQ(count, 2) << "round " << round;
    }
}

TEST_F(TaskQueueThreadTest, DestroyingWhileATaskRunsLetsTheTaskFinishSafely) {
    Gate gate;
    std::promise<void> finished;
    std::atomic<int> laterTaskRan{0};
    {
        auto queue = std::make_unique<CTaskQueueThread>("busy");
        queue->AddTask(
            [&](void*) {
                gate.Wait();
                finished.set_value();
            },
            nullptr);
        queue->AddTask([&](void*) { laterTaskRan++; }, nullptr);
        ASSERT_TRUE(queue->Start());
        gate.WaitEntered();
        // The gate is still shut, so the destructor returns with the task blocked. The task then
        // finishes without its queue, touching only gate and finished, which belong to the outer
        // scope; the second task is dropped.
        queue.reset();  // waits 1000 ms, then lets the busy worker go
    }
    gate.Open();
    finished.get_future().wait();
    EXPECT_EQ(laterTaskRan, 0);
}

TEST(LockTest, IsReentrantAndExcludesOtherThreads) {
    CLock lock;
    int shared = 0;
    {
        CAutoLock outer(lock);
        // The same thread takes the lock again here; a lock that is not reentrant would block
        // forever.
        CAutoLock inner(lock);
        shared = 1;
    }
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 10000; ++i) {
                CAutoLock guard(lock);
                CAutoLock again(lock);
                ++shared;
            }
        });
    }
    for (auto& t : threads)
        t.join();
    // One from the nested block plus 4 times 10000 from the threads; a lower number would mean
    // lost increments.
    EXPECT_EQ(shared, 40001);
}

}  // namespace
