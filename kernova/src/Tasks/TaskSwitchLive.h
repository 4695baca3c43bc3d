// One live sequence (0 start, 1 end, 2 pause, 3 resume): a broadcast switch and a web request,
// each queued as a task of its own and continued from its result (see LiveManager).
#pragma once

#include <string>

#include "Tasks/ZTask.h"
#include "kernova/ILiveManager.h"

class TaskSwitchLive : public ZTask {
public:
    TaskSwitchLive(int operation, const std::string& idLive, const std::string& idMeeting,
                   const std::string& password, CVT::OnResult* result,
                   const ILiveManager::BroadcastConfig& config);

    void run() override;
    void abort(int code) override;

private:
    class StepResult : public CVT::OnResult {
    public:
        StepResult(TaskSwitchLive* task, bool web) : m_task(task), m_web(web) {}
        void onSuccess() override;
        void onFailure(int code, const std::string& text) override;

    private:
        TaskSwitchLive* m_task;
        bool m_web;
    };

    void webStep(int operation, CVT::OnResult* result);
    void broadcastStep(bool start);
    void stepDone(bool web);
    void stepFailed(bool web, int code, const std::string& text);
    void succeed();
    void fail(int code, const std::string& text);

    int m_operation;
    std::string m_idLive;
    std::string m_idMeeting;
    std::string m_password;
    CVT::OnResult* m_result;
    ILiveManager::BroadcastConfig m_config;
    StepResult m_webResult{this, true};
    StepResult m_broadcastResult{this, false};
};
