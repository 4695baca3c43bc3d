// Brings the user into a meeting (one process-wide task): the SDK started and not left logged in,
// the meeting's access data (given, stored or asked of the service), the SDK access token, the
// participation announced to the service (a stale status in another meeting cleared once), the SDK
// login, the member list and, for the host, the enable-enter notice to the members. From the
// announcement on the user counts as at the meeting, so a later failure or cancellation leaves the
// meeting before it is reported.
#pragma once

#include <string>
#include <vector>

#include "MeetingManager.h"
#include "Tasks/MeetingAccess.h"
#include "Tasks/ZTask.h"
#include "kernova/IMeetingRecordManager.h"

class TaskEnterMeeting : public ZTask {
public:
    static TaskEnterMeeting& instance();

    void start(const std::string& idMeeting, IMeetingManager::OnEnterMeetingResult* result, int role,
               bool syncMember);
    void start(const std::string& idMeeting, const std::string& url, const std::string& password,
               const std::string& hostPassword, IMeetingManager::OnEnterMeetingResult* result, int role,
               bool syncMember);
    void cancel() { setCancelled(true); }
    void run() override;
    void abort(int code) override;

private:
    class GetMeetingInfoResult : public IMeetingRecordManager::OnGetMeetingInfoResult {
    public:
        explicit GetMeetingInfoResult(TaskEnterMeeting* task) : m_task(task) {}
        void onSuccess(const std::vector<CVT::MeetingInfo>& infos) override;
        void onFailure(int code, const std::string& text) override;

    private:
        TaskEnterMeeting* m_task;
    };
    class GetMeetingNBMTReuslt : public MeetingManager::OnGetMeetingNBMTReuslt {
    public:
        explicit GetMeetingNBMTReuslt(TaskEnterMeeting* task) : m_task(task) {}
        void onSuccess(const std::string& token) override;
        void onFailure(int code, const std::string& text) override;

    private:
        TaskEnterMeeting* m_task;
    };
    class GetMeetingMemberResult : public IMeetingRecordManager::OnGetMeetingMemberResult {
    public:
        explicit GetMeetingMemberResult(TaskEnterMeeting* task) : m_task(task) {}
        void onSuccess(const std::string& idMeeting, const std::vector<CVT::MeetingMember>& members) override;
        void onFailure(int code, const std::string& text) override;

    private:
        TaskEnterMeeting* m_task;
    };
    // The change-status, SDK login and enable-enter answers.
    class StepResult : public CVT::OnResult {
    public:
        using Success = void (TaskEnterMeeting::*)();
        using Failure = void (TaskEnterMeeting::*)(int, const std::string&);
        StepResult(TaskEnterMeeting* task, Success success, Failure failure)
            : m_task(task), m_success(success), m_failure(failure) {}
        void onSuccess() override { (m_task->*m_success)(); }
        void onFailure(int code, const std::string& text) override { (m_task->*m_failure)(code, text); }

    private:
        TaskEnterMeeting* m_task;
        Success m_success;
        Failure m_failure;
    };

    TaskEnterMeeting();
    bool accessComplete() const;
    bool checkCanceled();
    void requestNBMT();
    void notifyServer();
    void notifyServerSucceeded();
    void notifyServerFailed(int code, const std::string& text);
    void clearServerStatusForEnter(const std::string& idMeeting);
    void sdkLoginSucceeded();
    void sdkLoginFailed(int code, const std::string& text);
    void enableEnterSucceeded();
    void enableEnterFailed(int code, const std::string& text);
    void autoExitMeeting(int code, const std::string& text);
    void onSuccess();
    void fail(int code, const std::string& text);

    int m_role = 0;
    std::string m_idMeeting;
    MeetingAccess m_access;
    IMeetingManager::OnEnterMeetingResult* m_result = nullptr;
    bool m_syncMember = true;
    std::string m_token;
    bool m_mayClearStatus = true;
    GetMeetingInfoResult m_infoResult{this};
    StepResult m_notifyResult{this, &TaskEnterMeeting::notifyServerSucceeded,
                              &TaskEnterMeeting::notifyServerFailed};
    GetMeetingNBMTReuslt m_tokenResult{this};
    GetMeetingMemberResult m_memberResult{this};
    StepResult m_loginResult{this, &TaskEnterMeeting::sdkLoginSucceeded, &TaskEnterMeeting::sdkLoginFailed};
    StepResult m_enableEnterResult{this, &TaskEnterMeeting::enableEnterSucceeded,
                                   &TaskEnterMeeting::enableEnterFailed};
};
