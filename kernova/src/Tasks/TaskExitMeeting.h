// Leaving the meeting the user is in (one process-wide task): ends a running live broadcast, clears
// the user's meeting status on the service and logs the SDK out. Only the SDK logout decides the
// outcome; a failed live end or status clear is logged and passed over.
#pragma once

#include <functional>
#include <mutex>
#include <string>

#include "Tasks/ZTask.h"
#include "kernova/OnResult.h"

class TaskExitMeeting : public ZTask {
public:
    // Ends the live broadcast of the meeting when one runs: true when it started doing so (result
    // then hears the end), false when none runs. Installed by the live manager.
    using LiveEnder = std::function<bool(const std::string& idMeeting, CVT::OnResult* result)>;

    static TaskExitMeeting& instance();
    static void setLiveEnder(LiveEnder ender);

    void start(const std::string& idMeeting, CVT::OnResult* result);
    void run() override;
    void abort(int code) override;

private:
    class StepResult : public CVT::OnResult {
    public:
        StepResult(TaskExitMeeting* task, void (TaskExitMeeting::*next)(),
                   void (TaskExitMeeting::*failed)(int, const std::string&))
            : m_task(task), m_next(next), m_failed(failed) {}
        void onSuccess() override { (m_task->*m_next)(); }
        void onFailure(int code, const std::string& text) override { (m_task->*m_failed)(code, text); }

    private:
        TaskExitMeeting* m_task;
        void (TaskExitMeeting::*m_next)();
        void (TaskExitMeeting::*m_failed)(int, const std::string&);
    };

    TaskExitMeeting();
    bool checkEndLive();
    void clearServerStatus();
    void endLiveFailed(int code, const std::string& text);
    void clearFailed(int code, const std::string& text);
    void logout();
    void logoutFailed(int code, const std::string& text);
    void onSuccess();

    std::string m_idMeeting;
    CVT::OnResult* m_result = nullptr;
    StepResult m_endLiveResult{this, &TaskExitMeeting::clearServerStatus, &TaskExitMeeting::endLiveFailed};
    StepResult m_clearResult{this, &TaskExitMeeting::logout, &TaskExitMeeting::clearFailed};
    StepResult m_logoutResult{this, &TaskExitMeeting::onSuccess, &TaskExitMeeting::logoutFailed};
    static std::mutex s_enderMutex;
    static LiveEnder s_liveEnder;
};
