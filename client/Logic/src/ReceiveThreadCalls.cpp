/*
 * Lets other threads run a function on the thread that called Open and blocks them until it has
 * run. Call queues a job and waits on m_done, the owning thread empties the queue through
 * RunPending, and Close empties it both before and after marking it closed. m_mutex guards the
 * queue, the open flag and the done flag of a job.
 */
#include "Logic/ReceiveThreadCalls.h"

bool CReceiveThreadCalls::Call(const std::function<void()>& fn, const std::function<void()>& wake) {
    if (std::this_thread::get_id() == m_thread.load()) {
        fn();
        return true;
    }
    auto job = std::make_shared<Job>();
    job->fn = fn;
    std::unique_lock lock(m_mutex);
    if (!m_open)
        return false;
    m_jobs.push_back(job);
    // Released before wake, since RunPending needs this mutex to take the job that wake announces.
    lock.unlock();
    if (wake)
        wake();
    lock.lock();
    m_done.wait(lock, [&] { return job->done; });
    return true;
}

bool CReceiveThreadCalls::WaitClosed(std::chrono::milliseconds timeout) {
    if (std::this_thread::get_id() == m_thread.load())
        return false;  // the loop cannot end while its own thread waits here
    std::unique_lock lock(m_mutex);
    return m_done.wait_for(lock, timeout, [&] { return !m_open; });
}

void CReceiveThreadCalls::Open() {
    std::lock_guard lock(m_mutex);
    m_open = true;
    m_thread = std::this_thread::get_id();
}

void CReceiveThreadCalls::RunPending() {
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::lock_guard lock(m_mutex);
            if (m_jobs.empty())
                return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        // Runs without the mutex, so other threads can go on queuing jobs meanwhile.
        job->fn();
        std::lock_guard lock(m_mutex);
        job->done = true;
        m_done.notify_all();
    }
}

void CReceiveThreadCalls::Close() {
    RunPending();
    {
        std::lock_guard lock(m_mutex);
        m_open = false;
        m_thread = std::thread::id();
        m_done.notify_all();
    }
    // a call queued between the last run and the close
    RunPending();
}
