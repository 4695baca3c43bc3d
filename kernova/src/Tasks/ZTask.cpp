/*
 * Ends a task and wakes its waiters through one mutex and condition variable.
 */
#include "Tasks/ZTask.h"

ZTask::ZTask(const std::string& name) : m_name(name) {}

ZTask::~ZTask() = default;

void ZTask::finish() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_state = Finished;
        m_finished.notify_all();
    }
    // The lock is released by now, as it must be: the mutex is a member and dies with the task.
    if (m_autoDelete)
        delete this;
}

void ZTask::abort(int /*code*/) { finish(); }

void ZTask::waitFinished() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_finished.wait(lock, [this] { return m_state != Queued && m_state != Running; });
}
