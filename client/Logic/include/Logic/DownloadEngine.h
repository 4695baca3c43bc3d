// A pool that runs download tasks. Owned by the download manager, one per listener key.
// AddTask and Stop may be called from any thread; Stop waits for running tasks to end.
#pragma once

#include <memory>

#include "Common/ThreadPoolAtl.h"

class CDownloadEngine {
public:
    explicit CDownloadEngine(int threadCount);
    ~CDownloadEngine();
    CDownloadEngine(const CDownloadEngine&) = delete;
    CDownloadEngine& operator=(const CDownloadEngine&) = delete;

    // True when queued: the engine then owns an auto-delete task. False after Stop.
    bool AddTask(CThreadPoolAtl::ITaskBase* task);
    // Runs what is queued, then ends the threads.
    void Stop();

private:
    CThreadPoolAtl m_pool;
    bool m_running = false;
};
