// A named worker thread draining a first-in, first-out queue of (function, argument) tasks, in
// loop mode (waits for work until stopped) or run-once mode (drains once and ends).
//
// Owned by its creator through a shared pointer. Tasks and their arguments belong to the owner.
// Stopping is cooperative: a running task always finishes; no thread is ever killed. The queue's
// state is shared with its worker, so a worker still inside a task when the owner lets go never
// touches freed memory.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "win/WinDef.h"

class CTaskQueueThread {
public:
    using TaskFunc = std::function<void(void*)>;

    // Loop mode, empty queue.
    explicit CTaskQueueThread(const std::string& name = std::string());
    // The given mode, with a first task queued.
    CTaskQueueThread(TaskFunc func, void* arg, bool runOnce, const std::string& name = std::string());
    // Loop mode: ClearTask(true). Run-once mode: tasks not yet started are dropped too. Then waits
    // for the worker at most 1000 ms; a worker still inside a task is let go and ends after it.
    ~CTaskQueueThread();
    CTaskQueueThread(const CTaskQueueThread&) = delete;
    CTaskQueueThread& operator=(const CTaskQueueThread&) = delete;

    // Appends a task (any thread). True when the queue held nothing else. Starts no worker.
    bool AddTask(TaskFunc func, void* arg);
    // Starts a worker unless one runs (then false). Called by the owner.
    bool Start();
    // Drops every queued task without running it; stop ends the worker after its current task.
    bool ClearTask(bool stop);
    bool IsRunning() const;
    // Waits up to ms for the worker to end; true when there is none (any more).
    bool WaitForWorker(DWORD ms);
    // Cooperative end of a worker that may be inside a long task: drops the queue, asks the
    // worker to stop, waits up to 1000 ms and then lets go of it (the task must watch its own
    // cancel means: curl abort callbacks, closed sockets). The worker is never killed.
    void TerminateWorker();

    const std::string& GetName() const;

private:
    struct State;
    static void WorkerMain(std::shared_ptr<State> state);
    static void Drain(State& state);
    void ReleaseWorker(DWORD waitMs);

    std::shared_ptr<State> m_state;
    std::thread m_worker;
};
