// Creates a white-board data record on the meeting service; reports its id.
#pragma once

#include <map>
#include <string>

#include "Tasks/TaskSendIQ.h"
#include "kernova/IWhiteDataManager.h"

class TaskCreateData : public TaskSendIQ {
public:
    TaskCreateData(const std::map<std::string, std::string>& tos,
                   const std::map<std::string, std::string>& params,
                   IWhiteDataManager::OnCreateDataResult* result, const std::string& recordId);

protected:
    void onFailure(int code, const std::string& text) override;
    void onResponse(const gloox::IQ& reply) override;

private:
    IWhiteDataManager::OnCreateDataResult* m_result;
};
