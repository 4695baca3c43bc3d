// Gives a member of the meeting the host role on the meeting service, or takes it.
#pragma once

#include <string>

#include "Tasks/TaskSendIQ.h"
#include "kernova/OnResult.h"

class TaskSetRole : public TaskSendIQ {
public:
    TaskSetRole(const std::string& idMeeting, const std::string& idMember, bool host, CVT::OnResult* result);

protected:
    void onFailure(int code, const std::string& text) override;
    void onResponse(const gloox::IQ& reply) override;

private:
    CVT::OnResult* m_result;
};
