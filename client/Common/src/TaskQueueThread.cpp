/*
 * Runs queued functions one after another on a worker thread, in the order they were added. The
 * worker works on a State it shares with the owner, so it can outlive the owner object if a task
 * takes too long. In run-once mode it ends when the queue is empty and must be started again for
 * later tasks; otherwise it sleeps until AddTask or ClearTask signals. No thread exists before
 * Start is called.
 */
#include "Common/TaskQueueThread.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>

#include "LogFile/LogLine.h"
#include "LogFile/MethodTrace.h"
#include "win/SignalStack.h"
#include "win/Thread.h"

// The worker holds its own shared_ptr to this, which keeps the mutex and queue alive after a
// detach. The stop flag stays set until ClearTask(false), so a worker started before that ends
// without running tasks.
struct CTaskQueueThread::State {
    std::mutex mutex;
    std::condition_variable cv;  // work may be there, or the worker ended
    std::deque<std::pair<TaskFunc, void*>> tasks;
    bool signalled = true;  // the manual-reset event: set when there may be work
    bool stop = false;
    bool runOnce = false;
    bool workerActive = false;  // cleared by the worker, under the mutex, as its last step
    std::string name;
};

CTaskQueueThread::CTaskQueueThread(const std::string& name) : m_state(std::make_shared<State>()) {
    m_state->name = name;
}

// The first task is queued without a signal or a thread; signalled begins as true, so even a
// waiting worker finds the task on its first pass.
CTaskQueueThread::CTaskQueueThread(TaskFunc func, void* arg, bool runOnce, const std::string& name)
    : CTaskQueueThread(name) {
    m_state->runOnce = runOnce;
    m_state->tasks.emplace_back(std::move(func), arg);
}

CTaskQueueThread::~CTaskQueueThread() {
    if (!m_state->runOnce) {
        ClearTask(true);
    } else {
        std::lock_guard lock(m_state->mutex);
        m_state->tasks.clear();
        m_state->stop = true;
    }
    // Waits up to a second for the task in progress, then lets the worker go on alone. What that
    // task's argument points to may therefore be needed after this object is gone.
    ReleaseWorker(1000);
}

bool CTaskQueueThread::AddTask(TaskFunc func, void* arg) {
    bool first = false;
    {
        std::lock_guard lock(m_state->mutex);
        m_state->tasks.emplace_back(std::move(func), arg);
        // True when this is the only task waiting. A task being run has already left the queue and
        // does not count, so the result says nothing about whether the worker is idle.
        first = m_state->tasks.size() == 1;
        if (!m_state->runOnce)
            m_state->signalled = true;
    }
    m_state->cv.notify_all();
    return first;
}

bool CTaskQueueThread::Start() {
    {
        std::lock_guard lock(m_state->mutex);
        if (m_state->workerActive)
            return false;
    }
    // Assigning to a std::thread that is still joinable would terminate the process, so the old
    // one is joined first. It has already cleared workerActive, hence the join is short.
    if (m_worker.joinable())
        m_worker.join();  // an earlier worker that has finished
    // The lock is held across the thread's creation, so the new worker cannot touch the queue or
    // clear workerActive until Start is through.
    std::lock_guard lock(m_state->mutex);
    m_state->workerActive = true;
    try {
        m_worker = std::thread(WorkerMain, m_state);
    } catch (const std::system_error&) {
        m_state->workerActive = false;  // not reported, as a failed start never was
    }
    return true;
}

bool CTaskQueueThread::ClearTask(bool stop) {
    VT_METHOD_TRACE();
    {
        std::lock_guard lock(m_state->mutex);
        m_state->tasks.clear();
        VT_LOG_DEBUG("exit " << m_state->tasks.size());
        m_state->stop = stop;
        m_state->signalled = true;
    }
    m_state->cv.notify_all();
    return true;
}

bool CTaskQueueThread::IsRunning() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->workerActive;
}

bool CTaskQueueThread::WaitForWorker(DWORD ms) {
    {
        // The wait covers only workerActive; the join after this block then lets the thread finish
        // its last few steps.
        std::unique_lock lock(m_state->mutex);
        auto done = [this] { return !m_state->workerActive; };
        if (ms == INFINITE)
            m_state->cv.wait(lock, done);
        else if (!m_state->cv.wait_for(lock, std::chrono::milliseconds(ms), done))
            return false;
    }
    if (m_worker.joinable())
        m_worker.join();
    return true;
}

// Nothing is killed by force: waiting tasks are dropped, and the running one has a second to end
// before its thread is detached.
void CTaskQueueThread::TerminateWorker() {
    ClearTask(true);
    ReleaseWorker(1000);
}

const std::string& CTaskQueueThread::GetName() const { return m_state->name; }

void CTaskQueueThread::ReleaseWorker(DWORD waitMs) {
    if (!m_worker.joinable())
        return;
    bool ended = WaitForWorker(waitMs);
    VT_LOG_DEBUG("dwRet = " << (ended ? DWORD(0) : DWORD(WAIT_TIMEOUT)));
    if (!ended)
        m_worker.detach();  // it holds the shared state and ends after its current task
}

void CTaskQueueThread::Drain(State& state) {
    std::unique_lock lock(state.mutex);
    while (!state.tasks.empty() && !state.stop) {
        auto task = std::move(state.tasks.front());
        state.tasks.pop_front();
        // The task runs unlocked, so it may itself call AddTask or ClearTask without a deadlock.
        // The stop flag is looked at between tasks only.
        lock.unlock();
        if (task.first)
            task.first(task.second);
        lock.lock();
    }
}

void CTaskQueueThread::WorkerMain(std::shared_ptr<State> state) {
    EnsureSignalStack();
    if (!state->name.empty())
        SetThreadName(state->name);
    if (state->runOnce) {
        for (;;) {
            Drain(*state);
            // Decided under the lock AddTask takes: a task added before this point still runs
            // here; one added after finds the worker gone, and the owner's next Start runs it.
            std::lock_guard lock(state->mutex);
            if (state->tasks.empty() || state->stop) {
                state->workerActive = false;
                break;
            }
        }
    } else {
        for (;;) {
            std::unique_lock lock(state->mutex);
            state->cv.wait(lock, [&] { return state->signalled || state->stop; });
            if (state->stop) {
                state->workerActive = false;
                break;
            }
            // Cleared before draining: a task added during the drain sets it again, at worst
            // causing one empty pass. Clearing it afterwards could lose that signal and leave the
            // task waiting.
            state->signalled = false;
            lock.unlock();
            Drain(*state);
        }
    }
    state->cv.notify_all();
}
