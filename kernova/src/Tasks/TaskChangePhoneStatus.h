// Reports a member's telephone participation (entered: joined by telephone) to the meeting service.
#pragma once

#include <string>

#include "Tasks/TaskSendIQ.h"
#include "kernova/OnResult.h"

class TaskChangePhoneStatus : public TaskSendIQ {
public:
    TaskChangePhoneStatus(const std::string& idMeeting, const std::string& jid, const std::string& phone,
                          bool entered, CVT::OnResult* result);

protected:
    void onFailure(int code, const std::string& text) override;
    void onResponse(const gloox::IQ& reply) override;

private:
    CVT::OnResult* m_result;
};
