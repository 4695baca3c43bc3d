// Creates a meeting on the meeting service and stores its information. When the service refuses
// because it still holds the user in another meeting, that stale status is cleared once and the
// same request is sent again.
#pragma once

#include <map>
#include <string>

#include "Tasks/TaskSendIQ.h"
#include "kernova/IMeetingManager.h"

class TaskCreateMeeting : public TaskSendIQ {
public:
    struct Request {
        std::string subject;
        int mode = 1;
        bool isRegular = false;
        std::map<std::string, std::string> additionInfo;
        std::string serverAddition;
    };

    TaskCreateMeeting(const Request& request, IMeetingManager::OnCreateMeetingResult* result,
                      bool mayClearStatus = true);

protected:
    void onFailure(int code, const std::string& text) override;
    void onResponse(const gloox::IQ& reply) override;

private:
    // Sends the same request again once the stale status is cleared.
    class ChangeStatusResult final : public CVT::OnResult {
    public:
        ChangeStatusResult(const Request& request, IMeetingManager::OnCreateMeetingResult* result)
            : m_request(request), m_result(result) {}
        void onSuccess() override;
        void onFailure(int code, const std::string& text) override;

    private:
        Request m_request;
        IMeetingManager::OnCreateMeetingResult* m_result;
    };

    Request m_request;
    IMeetingManager::OnCreateMeetingResult* m_result;
    bool m_mayClearStatus;
};
