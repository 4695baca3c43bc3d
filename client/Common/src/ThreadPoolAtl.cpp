/*
 * A fixed set of threads takes task pointers from one shared queue and runs them. Initialize must
 * succeed before QueueTask accepts anything, and Shutdown refuses new tasks but lets the threads
 * work off those already queued. The threads share ownership of the State, so they can finish
 * after the pool object has gone.
 */
#include "Common/ThreadPoolAtl.h"

#include <chrono>
#include <system_error>

#include "win/SignalStack.h"

struct CThreadPoolAtl::State {
    std::mutex mutex;
    std::condition_variable cv;
    std::deque<ITaskBase*> tasks;
    bool shuttingDown = false;
    int running = 0;  // threads not yet ended
};

void CThreadPoolAtl::CWorker::Execute(ITaskBase* task) {
    if (!task)
        return;
    // The auto-delete flag is read after Run returns, so a task must not delete itself while
    // running. Without the flag the task stays with its creator.
    task->Run();
    if (task->m_bAutoDelete)
        delete task;
}

CThreadPoolAtl::~CThreadPoolAtl() { Shutdown(); }

bool CThreadPoolAtl::Initialize(int count) {
    if (m_state)
        return false;
    // A negative count is per processor: -2 on four cores gives 8 threads. The lower bound of 1
    // covers hardware_concurrency returning 0 when it does not know.
    if (count < 0)
        count = -count * static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    if (count == 0)
        return false;
    m_state = std::make_shared<State>();
    for (int i = 0; i < count; ++i) {
        {
            // Counted before the thread exists, so its decrement at the end cannot come first; a
            // failed creation takes the count back.
            std::lock_guard lock(m_state->mutex);
            ++m_state->running;
        }
        try {
            m_threads.emplace_back([state = m_state] {
                EnsureSignalStack();
                CWorker worker;
                worker.Initialize(nullptr);
                std::unique_lock lock(state->mutex);
                for (;;) {
                    state->cv.wait(lock, [&] { return !state->tasks.empty() || state->shuttingDown; });
                    // The loop ends only on an empty queue, so shutdown still runs whatever was
                    // queued before it.
                    if (state->tasks.empty())
                        break;
                    ITaskBase* task = state->tasks.front();
                    state->tasks.pop_front();
                    lock.unlock();
                    worker.Execute(task);
                    lock.lock();
                }
                worker.Terminate(nullptr);
                --state->running;
                // Shutdown waits on the same condition variable as the workers, so all are woken;
                // a single wake-up might reach a worker instead.
                state->cv.notify_all();
            });
        } catch (const std::system_error&) {
            std::lock_guard lock(m_state->mutex);
            --m_state->running;
        }
    }
    return !m_threads.empty();
}

// On false the pool has not taken the task, and the caller still has to dispose of it.
bool CThreadPoolAtl::QueueTask(ITaskBase* task) {
    if (!m_state || !task)
        return false;
    {
        std::lock_guard lock(m_state->mutex);
        if (m_state->shuttingDown)
            return false;
        m_state->tasks.push_back(task);
    }
    m_state->cv.notify_one();
    return true;
}

void CThreadPoolAtl::Shutdown(DWORD waitMs) {
    if (!m_state)
        return;
    bool ended = false;
    {
        std::unique_lock lock(m_state->mutex);
        m_state->shuttingDown = true;
        m_state->cv.notify_all();
        ended = m_state->cv.wait_for(lock, std::chrono::milliseconds(waitMs),
                                     [&] { return m_state->running == 0; });
    }
    for (auto& t : m_threads) {
        if (ended)
            t.join();
        else
            t.detach();  // holds the shared state; ends after its task and the queue
    }
    m_threads.clear();
    m_state.reset();
}

int CThreadPoolAtl::GetThreadCount() const { return static_cast<int>(m_threads.size()); }
