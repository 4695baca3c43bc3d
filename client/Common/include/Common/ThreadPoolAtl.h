// A fixed pool of threads running task objects in the order they were queued.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "win/WinDef.h"

class CThreadPoolAtl {
public:
    class ITaskBase {
    public:
        ITaskBase() = default;
        virtual ~ITaskBase() = default;
        virtual void Run() = 0;
        bool m_bAutoDelete = true;  // the pool deletes the task after Run
    };

    // A task that runs a function without arguments.
    template <class F = std::function<void()>>
    class CExecuteFunction : public ITaskBase {
    public:
        explicit CExecuteFunction(F f) : m_func(std::move(f)) {}
        void Run() override { m_func(); }

    private:
        F m_func;
    };

    class CWorker {
    public:
        bool Initialize(void*) { return true; }
        void Execute(ITaskBase* task);
        void Terminate(void*) {}
    };

    CThreadPoolAtl() = default;
    ~CThreadPoolAtl();
    CThreadPoolAtl(const CThreadPoolAtl&) = delete;
    CThreadPoolAtl& operator=(const CThreadPoolAtl&) = delete;

    // count threads; a negative count means -count times the processor count.
    bool Initialize(int count);
    // True when the task was queued (the pool then owns an auto-delete task).
    bool QueueTask(ITaskBase* task);
    // Runs what was queued before, ends the threads and waits up to waitMs for them; a thread
    // still inside a task after that is let go (it is never killed) and ends after the task.
    void Shutdown(DWORD waitMs = 36000);
    int GetThreadCount() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
    std::vector<std::thread> m_threads;
};
