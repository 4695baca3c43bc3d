// Asks the meeting service which meetings accounts take part in.
#pragma once

#include <string>
#include <vector>

#include "Tasks/TaskSendIQ.h"
#include "kernova/IMemberStatusManager.h"

class TaskQueryStatus : public TaskSendIQ {
public:
    TaskQueryStatus(const std::vector<std::string>& idMembers,
                    IMemberStatusManager::OnQueryMemberStatusResult* result);

protected:
    void onFailure(int code, const std::string& text) override;
    void onResponse(const gloox::IQ& reply) override;

private:
    IMemberStatusManager::OnQueryMemberStatusResult* m_result;
};
