// Reads a white-board data record of the meeting service.
#pragma once

#include <string>

#include "Tasks/TaskSendIQ.h"
#include "kernova/IWhiteDataManager.h"

class TaskQueryData : public TaskSendIQ {
public:
    TaskQueryData(const std::string& recordId, IWhiteDataManager::OnQueryDataResult* result);

protected:
    void onFailure(int code, const std::string& text) override;
    void onResponse(const gloox::IQ& reply) override;

private:
    IWhiteDataManager::OnQueryDataResult* m_result;
};
