/*
 * Checks the order in which ZTaskManager runs tasks, what it does when a task's body throws, and
 * how ZTimerManager fires, caps and removes timers. Tasks and timers call back on threads other
 * than the test's, so the helpers guard what they record with mutexes or atomics and the tests
 * poll for a state instead of sleeping.
 */
#include "KernovaHarness.h"
#include "Tasks/ZTask.h"
#include "Tasks/ZTaskManager.h"
#include "Tasks/ZTimerManager.h"
#include "UniversalPlatform.h"

namespace kernova_test {
namespace {

// Appends its name to a shared journal; may add a task from its body.
class JournalTask : public ZTask {
public:
    // Holds the journal and the mutex by reference, so both must outlive the task and its child.
    JournalTask(std::vector<std::string>& journal, std::mutex& mutex, const std::string& name,
                ZTask* child = nullptr)
        : ZTask(name), m_journal(journal), m_mutex(mutex), m_child(child) {}
    void run() override {
        {
            // The inner block gives the mutex back before the child is added. The nested addTask
            // runs other journal tasks before it returns, and they lock the same mutex, which
            // would deadlock if it were still held.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_journal.push_back(name());
        }
        if (m_child) {
            ZTaskManager::instance().addTask(m_child);
            std::lock_guard<std::mutex> lock(m_mutex);
            m_journal.push_back(name() + " after add");
        }
        finish();
    }

private:
    std::vector<std::string>& m_journal;
    std::mutex& m_mutex;
    ZTask* m_child;
};

class ThrowingTask : public ZTask {
public:
    // Auto-delete is off because the test keeps this task on the stack and queues it twice.
    ThrowingTask() { setAutoDelete(false); }
    void run() override {
        runs++;
        // The body never reaches a finish() call, so the Finished state the test waits for has to
        // come from whoever runs the task.
        throw std::runtime_error("body failed");
    }
    std::atomic<int> runs{0};
};

struct Listener : ZTimerListener {
    void timeout(int id) override {
        std::lock_guard<std::mutex> lock(mutex);
        fired.push_back(id);
    }
    // Returns a copy taken under the lock, so the caller can compare it while further timers fire.
    std::vector<int> get() {
        std::lock_guard<std::mutex> lock(mutex);
        return fired;
    }
    std::mutex mutex;
    std::vector<int> fired;
};

TEST_F(KernovaTest, TasksRunByKeyThenInTheOrderAddedAndANestedAddRunsAtOnce) {
    start(false);
    std::vector<std::string> journal;
    std::mutex mutex;
    std::atomic<bool> gateOpen{false};
    // Hold the task thread so the queue fills before anything runs.
    struct Gate : ZTask {
        explicit Gate(std::atomic<bool>& open) : m_open(open) {}
        void run() override {
            vt::test::WaitUntil([this] { return m_open.load(); });
            finish();
        }
        std::atomic<bool>& m_open;
    };
    ZTaskManager& tasks = ZTaskManager::instance();
    tasks.addTask(new Gate(gateOpen));
    tasks.addTask(new JournalTask(journal, mutex, "a"));
    tasks.addTask(new JournalTask(journal, mutex, "b", new JournalTask(journal, mutex, "child")));
    tasks.addTask(new JournalTask(journal, mutex, "c"));
    // Added last but with key -1, which puts it ahead of the tasks added without a key.
    tasks.addTask(new JournalTask(journal, mutex, "first"), -1);
    gateOpen = true;
    ASSERT_TRUE(vt::test::WaitUntil([&] {
        std::lock_guard<std::mutex> lock(mutex);
        // Five tasks write their names, and b adds a second line after its nested add, which makes
        // six.
        return journal.size() == 6;
    }));
    // The nested add drains the queue (c was waiting before child) before it returns.
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "a", "b", "c", "child", "b after add"}));
}

TEST_F(KernovaTest, ASingleTaskWhoseBodyThrowsEndsAndCanRunAgain) {
    start(false);
    ThrowingTask task;
    task.waitFinished();  // idle: returns at once
    ZTaskManager::instance().addTask(&task);
    ASSERT_TRUE(vt::test::WaitUntil([&] { return task.state() == Finished; }));
    task.waitFinished();
    ZTaskManager::instance().addTask(&task);
    // Both conditions are needed. The count reaches 2 while the body is still running, and
    // Finished alone could be left over from the first run.
    ASSERT_TRUE(vt::test::WaitUntil([&] { return task.runs.load() == 2 && task.state() == Finished; }));
    EXPECT_EQ(host.count("uncaught exception body failed", 2), 2);
    // Stops the manager while the task, a local of this test, still exists.
    ZTaskManager::instance().stop();
}

TEST_F(KernovaTest, OneShotTimersFireOnceAndACapFiresThemAllEarly) {
    speedUp(10);
    start(false);
    ZTimerManager& timers = ZTimerManager::instance();
    Listener listener;
    const int shortId = timers.addSingleTimer(200, &listener);  // 20 ms
    ASSERT_NE(shortId, 0);
    ASSERT_TRUE(vt::test::WaitUntil([&] { return listener.get().size() == 1; }));
    timers.removeTimer(shortId);  // already gone: nothing happens
    EXPECT_EQ(listener.get(), std::vector<int>{shortId});

    // At ten times the speed 300000 ms would still take 30 s. The cap of 1000 ms brings that to
    // 100 ms, so finishing within 10 s shows that the cap was applied, both to timers already
    // armed and to one added later.
    Listener capped;
    const auto before = std::chrono::steady_clock::now();
    const int a = timers.addSingleTimer(300000, &capped);
    const int b = timers.addSingleTimer(300000, &capped);
    const int repeating = timers.addTimer(300000, &capped);
    timers.resetMaxInterval(1000);                         // 100 ms
    const int c = timers.addSingleTimer(300000, &capped);  // armed with the cap's interval
    // The three entries are the one-shot timers a, b and c. The repeating timer does not show up
    // among them, so the cap leaves it at its own interval.
    ASSERT_TRUE(vt::test::WaitUntil([&] { return capped.get().size() == 3; }));
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(10));
    auto fired = capped.get();
    EXPECT_EQ(std::vector<int>(fired.begin(), fired.begin() + 2), (std::vector<int>{a, b}));
    EXPECT_EQ(fired[2], c);
    timers.resetMaxInterval(-1);
    // The repeating timer is still armed with a pointer to the local listener and has to go before
    // that listener does.
    timers.removeTimer(repeating);
}

TEST_F(KernovaTest, TimerCallsFromOtherThreadsWaitForThePlatformThread) {
    start(false);
    Listener listener;
    int id = 0;
    // The id is handed back as a return value, so the call has to wait until the timer exists.
    // Joining the worker before id is read also keeps the two threads off it at the same time.
    std::thread worker([&] { id = ZTimerManager::instance().addSingleTimer(1, &listener); });
    worker.join();
    EXPECT_NE(id, 0);
    ASSERT_TRUE(vt::test::WaitUntil([&] { return listener.get().size() == 1; }));
    int onPlatform = -1;
    // Here the caller already is the platform thread, where waiting for that thread would never
    // end; the add must run directly. The check below relies on executeTask returning only after
    // its body has run.
    UniversalPlatform::instance().executeTask(
        [&] { onPlatform = ZTimerManager::instance().addSingleTimer(50000, &listener); });
    EXPECT_GT(onPlatform, 0);
    ZTimerManager::instance().removeTimer(onPlatform);
}

}  // namespace
}  // namespace kernova_test
