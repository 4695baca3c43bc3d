// The task thread and its queue: tasks run one at a time, lower keys first, equal keys in the order
// added (every caller passes 0). A task added on the task thread runs before addTask returns.
#pragma once

#include <map>
#include <mutex>

#include <QThread>

class ZTask;

class ZTaskManager : public QThread {
public:
    static ZTaskManager& instance();

    // Starts the thread when needed; null only starts it.
    void addTask(ZTask* task, int priority = 0);
    // Ends the thread and waits for it; the task that runs ends its body first.
    void stop();
    // Ends every queued task that has not run: it reports code (when it reports) and finishes.
    void abortPending(int code);

private:
    ZTaskManager();
    ~ZTaskManager() override;
    void runPending();

    std::mutex m_mutex;
    std::multimap<int, ZTask*> m_pending;
};
