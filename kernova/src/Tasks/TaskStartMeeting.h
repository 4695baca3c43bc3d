// The host's one-step start (one process-wide task): create the meeting, enter it as host, call
// the chosen members (invitation 201, telephone members dialled) and load the member list. A
// cancellation, or a failure after the creation, closes the created meeting before it is reported.
#pragma once

#include <map>
#include <string>

#include "Tasks/MeetingAccess.h"
#include "Tasks/SyncResults.h"
#include "Tasks/ZTask.h"
#include "kernova/IMeetingManager.h"

class TaskStartMeeting : public ZTask {
public:
    static TaskStartMeeting& instance();

    void start(const std::map<CVT::Account, int>& members, const std::string& subject,
               const std::map<std::string, std::string>& additionInfo, IMeetingManager::OnStartResult* result,
               int context, bool enterDirectly, const std::string& serverAddition);
    void cancel();
    void run() override;
    void abort(int code) override;
    // The created meeting was closed after a failure: report that failure.
    void onClosed(int code, const std::string& text) { onFailure(code, text); }

private:
    class CreateMeetingResult : public IMeetingManager::OnCreateMeetingResult {
    public:
        explicit CreateMeetingResult(TaskStartMeeting* task) : m_task(task) {}
        void onSuccess(const std::string& idMeeting, const std::string& meetingURL,
                       const std::string& password, const std::string& hostPassword,
                       const std::string& subject,
                       const std::map<std::string, std::string>& additionInfo) override;
        void onFailure(int code, const std::string& text) override;

    private:
        TaskStartMeeting* m_task;
    };
    class EnterMeetingResult : public IMeetingManager::OnEnterMeetingResult {
    public:
        explicit EnterMeetingResult(TaskStartMeeting* task) : m_task(task) {}
        void onSuccess(const std::string& idMeeting) override;
        void onFailure(int code, const std::string& text) override;

    private:
        TaskStartMeeting* m_task;
    };
    class VideoCallResult : public CVT::OnResult {
    public:
        explicit VideoCallResult(TaskStartMeeting* task) : m_task(task) {}
        void onSuccess() override;
        void onFailure(int code, const std::string& text) override;

    private:
        TaskStartMeeting* m_task;
    };
    class GetMeetingMemberResult : public OnSyncMeetingMemberResult {
    public:
        explicit GetMeetingMemberResult(TaskStartMeeting* task) : m_task(task) {}
        void onSuccess(const std::string& idMeeting, const std::vector<CVT::MeetingMember>& members) override;
        void onFailure(int code, const std::string& text) override;

    private:
        TaskStartMeeting* m_task;
    };

    TaskStartMeeting();
    bool checkCanceled();
    void enterOrCall();
    void callMembers();
    void loadMembers();
    void autoCloseMeeting(int code, const std::string& text);
    void onSuccess();
    void onFailure(int code, const std::string& text);

    CreateMeetingResult m_createResult{this};
    EnterMeetingResult m_enterResult{this};
    VideoCallResult m_callResult{this};
    GetMeetingMemberResult m_memberResult{this};
    std::map<CVT::Account, int> m_members;
    std::string m_subject;
    std::map<std::string, std::string> m_additionInfo;
    std::string m_serverAddition;
    IMeetingManager::OnStartResult* m_result = nullptr;
    bool m_enterDirectly = true;
    int m_context = 0;
    std::string m_idMeeting;
    MeetingAccess m_access;
};
