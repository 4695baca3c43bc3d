// Removes members (account JIDs, kind 0; telephone numbers, kind 3) from a meeting on the service.
#pragma once

#include <map>
#include <string>

#include "Tasks/TaskSendIQ.h"
#include "kernova/OnResult.h"

class TaskDeleteMember : public TaskSendIQ {
public:
    TaskDeleteMember(const std::string& idMeeting, const std::map<std::string, int>& members,
                     CVT::OnResult* result);

protected:
    void onFailure(int code, const std::string& text) override;
    void onResponse(const gloox::IQ& reply) override;

private:
    CVT::OnResult* m_result;
};
