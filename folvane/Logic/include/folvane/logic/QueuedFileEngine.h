// An engine whose tasks wait in a queue and run one after another on its worker (download,
// upload, delete, move). A task queued while the worker is leaving its loop still runs: the worker
// gives up its claim on the queue under the queue's lock, and the next task then starts a worker.
#pragma once

#include <deque>
#include <memory>
#include <mutex>

#include "folvane/logic/FileEngine.h"

namespace Logic {

template <class Task>
class CQueuedFileEngine : public CFileEngine {
public:
    using CFileEngine::CFileEngine;
    ~CQueuedFileEngine() override { StopAndJoin(); }

    size_t QueueLength() {
        std::lock_guard lock(m_queueLock);
        return m_queue.size();
    }

protected:
    // Appends the task; after queued (a report) makes sure a worker serves the queue.
    template <class AfterQueued>
    bool Enqueue(std::shared_ptr<Task> task, AfterQueued&& queued) {
        bool served;
        {
            std::lock_guard lock(m_queueLock);
            m_queue.push_back(std::move(task));
            served = m_serving;
            m_serving = true;
        }
        queued();
        if (served)
            return true;
        if (StartWorker(true))
            return true;
        std::lock_guard lock(m_queueLock);
        m_serving = false;
        return false;
    }
    bool Enqueue(std::shared_ptr<Task> task) {
        return Enqueue(std::move(task), [] {});
    }

    virtual void RunTask(Task& task) = 0;
    virtual void OnWorkerStart(size_t) {}
    virtual void OnWorkerEnd(size_t) {}

private:
    void Run() final {
        const size_t first = QueueLength();
        OnWorkerStart(first);
        for (;;) {
            std::shared_ptr<Task> task;
            {
                std::lock_guard lock(m_queueLock);
                if (Stopping() || m_queue.empty()) {
                    m_serving = false;
                    break;
                }
                task = m_queue.front();
                m_queue.pop_front();
            }
            RunTask(*task);
        }
        OnWorkerEnd(first);
    }

    std::mutex m_queueLock;
    std::deque<std::shared_ptr<Task>> m_queue;
    bool m_serving = false;
};

}  // namespace Logic
