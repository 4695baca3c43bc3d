// A small pool of worker threads ("WorkThread No.<n>") with an idle list and a busy list; each
// worker runs one job at a time and waits on a condition variable of its own between jobs.
//
// AddJob, CancelJob and StopWorkers may be called from any thread. Jobs run without any pool lock
// held. Nothing is ever killed: cancelling a running job flags it (IsCurrentJobCancelled) and runs
// its onCancel; the worker goes on once the job returns.
#pragma once

#include <memory>
#include <string>

#include "Common/UploadTask.h"

class CEasyThreadPoolMgr {
public:
    explicit CEasyThreadPoolMgr(unsigned initialCount = 0, const stThreadPoolParam* param = nullptr);
    // Stops the workers and waits for each at most 1000 ms; one still inside a job is let go and
    // ends after it, never touching the pool.
    ~CEasyThreadPoolMgr();
    CEasyThreadPoolMgr(const CEasyThreadPoolMgr&) = delete;
    CEasyThreadPoolMgr& operator=(const CEasyThreadPoolMgr&) = delete;

    // Takes ownership; a null job is ignored.
    void AddJob(stUploadTask* job);
    void AddJob(std::unique_ptr<stUploadTask> job) { AddJob(job.release()); }
    // Drops the pending job of that name, or cancels the running one.
    void CancelJob(const std::string& name);
    void StopJob(const std::string& name) { CancelJob(name); }
    // Stops every worker (each ends after its current job) and deletes every pending job.
    void StopWorkers();
    // No job runs and none waits.
    bool IsAllIdle();
    unsigned IdleCount();
    unsigned BusyCount();
    unsigned PendingCount();

    // Inside a job: true once the job has been cancelled.
    static bool IsCurrentJobCancelled();

    struct Core;
    struct Worker;

private:
    std::shared_ptr<Core> m_core;
};
