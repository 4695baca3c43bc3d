// A unit of work of the task thread: run starts it (task thread), finish ends it (usually on the
// platform thread, from a reply or a timer). A task made per call deletes itself in finish; a
// process-wide task (autoDelete false) may be queued again and waited for from another thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>

#include <QObject>

enum ZTaskState { Idle = 0, Queued = 1, Running = 2, Finished = 3 };

class ZTask : public QObject {
public:
    explicit ZTask(const std::string& name = std::string());
    ~ZTask() override;

    virtual void run() = 0;
    virtual void finish();
    // The body threw, or the task cannot go on: report the failure once and finish. The default
    // only finishes; tasks with a result object report code (1, unknown error) first.
    virtual void abort(int code);

    // Waits while the task is queued or running (tasks with autoDelete false only).
    void waitFinished();

    const std::string& name() const { return m_name; }
    bool autoDelete() const { return m_autoDelete; }
    void setAutoDelete(bool on) { m_autoDelete = on; }
    int state() const { return m_state.load(); }
    void setState(int state) { m_state = state; }
    bool cancelled() const { return m_cancelled.load(); }
    void setCancelled(bool on) { m_cancelled = on; }

private:
    std::string m_name;
    bool m_autoDelete = true;
    std::atomic<int> m_state{Idle};
    std::atomic<bool> m_cancelled{false};
    std::condition_variable m_finished;
    std::mutex m_mutex;
};
