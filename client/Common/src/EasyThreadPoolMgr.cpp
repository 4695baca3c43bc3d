#include "Common/EasyThreadPoolMgr.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

#include "LogFile/LogLine.h"
#include "win/SignalStack.h"
#include "win/Thread.h"

namespace {
thread_local const std::atomic<bool>* t_jobCancelled = nullptr;
}

struct CEasyThreadPoolMgr::Worker {
    std::string name;
    std::condition_variable cv;         // a job arrived, or the worker must end
    std::unique_ptr<stUploadTask> job;  // handed over, not yet taken
    bool running = true;
    bool finished = false;
    // the job being run, for CancelJob
    std::string currentName;
    std::function<void()> currentCancel;
    std::atomic<bool> cancelled{false};
    std::thread thread;
};

struct CEasyThreadPoolMgr::Core {
    stThreadPoolParam param;
    std::mutex mutex;                    // the lists, the pending jobs and every worker's fields
    std::condition_variable finishedCv;  // a worker ended
    std::list<std::shared_ptr<Worker>> busy, idle, stopped;
    std::deque<std::unique_ptr<stUploadTask>> pending;
    int counter = 0;

    // Under mutex. Starts a worker thread, with a first job or none; null when no thread starts.
    std::shared_ptr<Worker> MakeWorker(const std::shared_ptr<Core>& self,
                                       std::unique_ptr<stUploadTask>* job) {
        auto w = std::make_shared<Worker>();
        w->name = "WorkThread No." + std::to_string(counter++);
        if (job)
            w->job = std::move(*job);
        try {
            w->thread = std::thread(WorkerMain, self, w);
        } catch (const std::system_error&) {
            if (job)
                *job = std::move(w->job);
            return nullptr;
        }
        return w;
    }

    static void StopWorker(Worker& w) {
        w.running = false;
        w.cv.notify_all();
    }

    // Under mutex: the worker is done with its job and found nothing pending.
    bool MoveBusyToIdle(const std::shared_ptr<Worker>& w) {
        auto it = std::find(busy.begin(), busy.end(), w);
        if (it == busy.end()) {
            w->running = false;
            if (std::find(stopped.begin(), stopped.end(), w) == stopped.end())
                stopped.push_back(w);  // joined later, never left to end unjoined
            return false;
        }
        busy.erase(it);
        if (idle.size() > param.maxIdle) {
            size_t n = (idle.size() + 1) / 2;
            for (size_t i = 0; i < n; ++i) {
                StopWorker(*idle.front());
                stopped.push_back(idle.front());
                idle.pop_front();
            }
        }
        idle.push_back(w);
        return true;
    }

    // Joins stopped workers that have ended.
    void Reap() {
        for (auto it = stopped.begin(); it != stopped.end();) {
            if ((*it)->finished && (*it)->thread.joinable()) {
                (*it)->thread.join();
                it = stopped.erase(it);
            } else {
                ++it;
            }
        }
    }

    static void WorkerMain(std::shared_ptr<Core> core, std::shared_ptr<Worker> w) {
        EnsureSignalStack();
        SetThreadName(w->name);
        std::unique_lock lock(core->mutex);
        for (;;) {
            w->cv.wait(lock, [&] { return w->job || !w->running; });
            if (!w->running)
                break;
            std::unique_ptr<stUploadTask> job = std::move(w->job);
            while (job) {
                w->currentName = job->name;
                w->currentCancel = job->onCancel;
                w->cancelled = false;
                lock.unlock();
                t_jobCancelled = &w->cancelled;
                if (job->func)
                    job->func(job->arg);
                t_jobCancelled = nullptr;
                job.reset();  // deletes the argument too
                lock.lock();
                w->currentName.clear();
                w->currentCancel = nullptr;
                if (!w->running)
                    break;
                if (!core->pending.empty()) {
                    job = std::move(core->pending.front());
                    core->pending.pop_front();
                }
            }
            if (!w->running || !core->MoveBusyToIdle(w))
                break;
        }
        w->job.reset();
        w->finished = true;
        core->finishedCv.notify_all();
    }
};

CEasyThreadPoolMgr::CEasyThreadPoolMgr(unsigned initialCount, const stThreadPoolParam* param)
    : m_core(std::make_shared<Core>()) {
    if (param)
        m_core->param = *param;
    std::lock_guard lock(m_core->mutex);
    for (unsigned i = 0; i < initialCount && i < m_core->param.maxThreads; ++i) {
        if (auto w = m_core->MakeWorker(m_core, nullptr))
            m_core->idle.push_back(w);
    }
}

CEasyThreadPoolMgr::~CEasyThreadPoolMgr() {
    VT_LOG_DEBUG("enter");
    StopWorkers();
    std::unique_lock lock(m_core->mutex);
    for (auto& w : m_core->stopped) {
        VT_LOG_DEBUG("begin wait");
        bool ended =
            m_core->finishedCv.wait_for(lock, std::chrono::milliseconds(1000), [&] { return w->finished; });
        if (ended)
            w->thread.join();
        else
            w->thread.detach();  // holds the pool's shared state; ends after its job
        VT_LOG_DEBUG("end wait");
    }
    m_core->stopped.clear();
    VT_LOG_DEBUG("exit");
}

void CEasyThreadPoolMgr::AddJob(stUploadTask* raw) {
    std::unique_ptr<stUploadTask> job(raw);
    if (!job)
        return;
    Core& c = *m_core;
    std::lock_guard lock(c.mutex);
    c.Reap();
    size_t total = c.idle.size() + c.busy.size();
    if (c.idle.empty()) {
        if (total < c.param.maxThreads) {
            if (auto w = c.MakeWorker(m_core, &job)) {
                c.busy.push_back(w);
                return;
            }
        }
        c.pending.push_back(std::move(job));
        return;
    }
    auto w = c.idle.front();
    c.idle.pop_front();
    if (c.idle.size() < c.param.minIdle && total < c.param.maxThreads) {
        if (auto extra = c.MakeWorker(m_core, nullptr))
            c.idle.push_back(extra);
    }
    c.busy.push_back(w);
    w->job = std::move(job);
    w->cv.notify_all();
}

void CEasyThreadPoolMgr::CancelJob(const std::string& name) {
    if (name.empty())
        return;
    std::function<void()> onCancel;
    {
        std::lock_guard lock(m_core->mutex);
        auto& pending = m_core->pending;
        auto it =
            std::find_if(pending.begin(), pending.end(), [&](const auto& j) { return j->name == name; });
        if (it != pending.end()) {
            pending.erase(it);
            return;
        }
        for (auto& w : m_core->busy) {
            if (w->currentName == name && !w->cancelled) {
                w->cancelled = true;
                onCancel = w->currentCancel;
                break;
            }
        }
    }
    if (onCancel)
        onCancel();
}

void CEasyThreadPoolMgr::StopWorkers() {
    std::vector<std::function<void()>> cancels;
    std::deque<std::unique_ptr<stUploadTask>> dropped;
    {
        std::lock_guard lock(m_core->mutex);
        Core& c = *m_core;
        for (auto& w : c.busy) {
            if (c.param.terminateOnStop && !w->currentName.empty()) {
                w->cancelled = true;
                if (w->currentCancel)
                    cancels.push_back(w->currentCancel);
            }
            Core::StopWorker(*w);
            c.stopped.push_back(w);
        }
        c.busy.clear();
        for (auto& w : c.idle) {
            Core::StopWorker(*w);
            c.stopped.push_back(w);
        }
        c.idle.clear();
        dropped.swap(c.pending);
    }
    for (auto& cancel : cancels)
        cancel();
    // the dropped jobs (and their arguments) are deleted here, outside the lock
}

bool CEasyThreadPoolMgr::IsAllIdle() {
    std::lock_guard lock(m_core->mutex);
    return m_core->busy.empty() && m_core->pending.empty();
}

unsigned CEasyThreadPoolMgr::IdleCount() {
    std::lock_guard lock(m_core->mutex);
    return static_cast<unsigned>(m_core->idle.size());
}

unsigned CEasyThreadPoolMgr::BusyCount() {
    std::lock_guard lock(m_core->mutex);
    return static_cast<unsigned>(m_core->busy.size());
}

unsigned CEasyThreadPoolMgr::PendingCount() {
    std::lock_guard lock(m_core->mutex);
    return static_cast<unsigned>(m_core->pending.size());
}

bool CEasyThreadPoolMgr::IsCurrentJobCancelled() { return t_jobCancelled && t_jobCancelled->load(); }
