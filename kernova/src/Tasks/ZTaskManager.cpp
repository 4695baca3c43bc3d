/*
 * Runs queued tasks one at a time on the manager's own thread, lowest priority number first and in
 * order of arrival within a number. addTask queues a task and wakes the thread, and runPending
 * empties the queue. The mutex guards only the queue and is never held while a task's code runs,
 * so tasks can add further tasks.
 */
#include "Tasks/ZTaskManager.h"

#include <stdexcept>

#include "kernova_data/KernovaLog.h"
#include "Tasks/ZTask.h"

ZTaskManager& ZTaskManager::instance() {
    static ZTaskManager manager;
    return manager;
}

// A QThread object belongs to the thread that made it; moved into itself, it gets the calls queued
// by addTask on the task thread.
ZTaskManager::ZTaskManager() { moveToThread(this); }

// The thread stops first, so nothing takes tasks while the rest are deleted. Their results are not
// called.
ZTaskManager::~ZTaskManager() {
    stop();
    for (auto& entry : m_pending)
        if (entry.second && entry.second->autoDelete())
            delete entry.second;
}

void ZTaskManager::addTask(ZTask* task, int priority) {
    if (!isRunning())
        start(QThread::InheritPriority);
    if (!task)
        return;
    // Set before the task is visible in the queue; afterwards it could overwrite the Running set
    // by the task thread.
    task->setState(Queued);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pending.emplace(priority, task);
    }
    // On the task thread the queue is run at once, nested in the task that called. A child task
    // may therefore finish and report before addTask returns.
    if (QThread::currentThread() == this)
        runPending();
    else
        QMetaObject::invokeMethod(
            this, [this] { runPending(); }, Qt::QueuedConnection);
}

void ZTaskManager::runPending() {
    for (;;) {
        ZTask* task = nullptr;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_pending.empty())
                return;
            // Priorities 0, 5, 0 added in this order run as first 0, second 0, then 5.
            auto first = m_pending.begin();
            task = first->second;
            m_pending.erase(first);
        }
        if (!task)
            return;
        task->setState(Running);
        // A body that throws still ends its task, so a single-instance task can start again.
        try {
            task->run();
        } catch (const std::exception& e) {
            KLOG(2, "uncaught exception " << e.what());
            task->abort(1);
        } catch (...) {
            KLOG(2, "uncaught unknown exception");
            task->abort(1);
        }
    }
}

void ZTaskManager::stop() {
    if (isRunning()) {
        quit();
        wait();
    }
}

void ZTaskManager::abortPending(int code) {
    std::multimap<int, ZTask*> left;
    {
        // The queue is emptied under the lock but aborted outside it, because a result called by
        // abort may add a task, which takes the same mutex. A task already running is no longer in
        // the queue and is not aborted here.
        std::lock_guard<std::mutex> lock(m_mutex);
        left.swap(m_pending);
    }
    for (auto& entry : left)
        if (entry.second)
            entry.second->abort(code);
}
