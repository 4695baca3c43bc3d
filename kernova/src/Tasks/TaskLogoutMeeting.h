// Logs the meeting SDK out of the meeting (one process-wide task) and waits at most 5000 ms for the
// SDK to report it; then the meeting manager's in-meeting state is reset. Lives on the platform
// thread.
#pragma once

#include <string>

#include "Tasks/ZTask.h"
#include "Tasks/ZTimerListener.h"
#include "kernova/OnResult.h"

class TaskLogoutMeeting : public ZTask, public ZTimerListener {
public:
    static constexpr int kResponseMs = 5000;

    static TaskLogoutMeeting& instance();

    void start(const std::string& idMeeting, CVT::OnResult* result);
    void run() override;
    void abort(int code) override;
    void timeout(int timerId) override;
    void slot_loginStateChange();

private:
    TaskLogoutMeeting();
    void done();

    std::string m_idMeeting;
    CVT::OnResult* m_result = nullptr;
    int m_timerId = 0;
    QMetaObject::Connection m_connection;
};
