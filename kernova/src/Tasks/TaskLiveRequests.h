// The live web service's requests: a live's start, end, pause and resume, the lives being
// broadcast, the live of an account and a recording on a box.
#pragma once

#include <string>
#include <vector>

#include "Tasks/TaskLiveWebRequest.h"
#include "kernova/ILiveManager.h"

class TaskSwitchLiveStatus : public TaskLiveWebRequest {
public:
    // operation: 0 start, 1 end, 2 pause, 3 resume; result may be null.
    TaskSwitchLiveStatus(int operation, const std::string& idLive, const std::string& idMeeting,
                         int tokenType, const std::string& password, CVT::OnResult* result);
    static bool validOperation(int operation) { return operation >= 0 && operation <= 3; }

protected:
    void onAnswered(const QJsonObject& answer) override;
    void onFailed(int code, const std::string& text) override;

private:
    CVT::OnResult* m_result;
};

class TaskGetLivingList : public TaskLiveWebRequest {
public:
    TaskGetLivingList(int tokenType, const std::string& password,
                      ILiveManager::OnGetLivingListResult* result);
    // The live ids of an answer's "ids".
    static std::vector<std::string> readIds(const QJsonObject& answer);

protected:
    void onAnswered(const QJsonObject& answer) override;
    void onFailed(int code, const std::string& text) override;

private:
    ILiveManager::OnGetLivingListResult* m_result;
};

class TaskQueryLiveStatus : public TaskLiveWebRequest {
public:
    TaskQueryLiveStatus(const std::string& jid, int tokenType, const std::string& password,
                        ILiveManager::OnQueryLiveStatusResult* result);
    struct Status {
        std::string meetingId;
        std::string liveId;
        int liveType = 0;  // 0 when the answer's text is no number
    };
    static Status readStatus(const QJsonObject& answer);

protected:
    void onAnswered(const QJsonObject& answer) override;
    void onFailed(int code, const std::string& text) override;

private:
    ILiveManager::OnQueryLiveStatusResult* m_result;
};

class TaskRequestVideoRecord : public TaskLiveWebRequest {
public:
    TaskRequestVideoRecord(const std::string& idBox, const std::string& idProfile,
                           const std::string& password, CVT::OnResult* result);

protected:
    void onAnswered(const QJsonObject& answer) override;
    void onFailed(int code, const std::string& text) override;

private:
    CVT::OnResult* m_result;
};
