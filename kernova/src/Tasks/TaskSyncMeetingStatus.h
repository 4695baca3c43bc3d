// Clears the user's status in one meeting on the meeting service: the given meeting, or the first
// meeting the service still holds the user in.
#pragma once

#include <string>

#include "Tasks/ZTask.h"
#include "kernova/IMemberStatusManager.h"

class TaskSyncMeetingStatus : public ZTask {
public:
    TaskSyncMeetingStatus(const std::string& idMeeting, CVT::OnResult* result);
    void run() override;
    void abort(int code) override;

private:
    class QueryStatusResult : public IMemberStatusManager::OnQueryMemberStatusResult {
    public:
        explicit QueryStatusResult(TaskSyncMeetingStatus* task) : m_task(task) {}
        void onSuccess(const std::map<std::string, CVT::MemberStatus>& statuses) override;
        void onFailure(int code, const std::string& text) override;

    private:
        TaskSyncMeetingStatus* m_task;
    };
    class ChangeStatusResult : public CVT::OnResult {
    public:
        explicit ChangeStatusResult(TaskSyncMeetingStatus* task) : m_task(task) {}
        void onSuccess() override;
        void onFailure(int code, const std::string& text) override;

    private:
        TaskSyncMeetingStatus* m_task;
    };

    void succeed();
    void failWith(int code, const std::string& text);

    std::string m_idMeeting;
    CVT::OnResult* m_result;
    QueryStatusResult m_queryResult{this};
    ChangeStatusResult m_changeResult{this};
};
