// Closes a meeting on the meeting service; the meeting the user is in is left first (the close is
// sent whether or not leaving worked).
#pragma once

#include <string>

#include "Tasks/TaskSendIQ.h"
#include "kernova/OnResult.h"

class TaskCloseMeeting : public TaskSendIQ {
public:
    TaskCloseMeeting(const std::string& idMeeting, int reason, CVT::OnResult* result);
    void run() override;

protected:
    void onFailure(int code, const std::string& text) override;
    void onResponse(const gloox::IQ& reply) override;

private:
    class ExitMeetingResult : public CVT::OnResult {
    public:
        explicit ExitMeetingResult(TaskCloseMeeting* task) : m_task(task) {}
        void onSuccess() override { m_task->TaskSendIQ::run(); }
        void onFailure(int code, const std::string& text) override;

    private:
        TaskCloseMeeting* m_task;
    };

    std::string m_idMeeting;
    CVT::OnResult* m_result;
    ExitMeetingResult m_exitResult{this};
};
