// Asks the system service for one configuration value (a get IQ to system.z).
#pragma once

#include <string>

#include "SystemConfigHandler.h"
#include "Tasks/TaskSendIQ.h"

class TaskGetSystemConfig : public TaskSendIQ {
public:
    TaskGetSystemConfig(const std::string& key, SystemConfigHandler::OnGetSystemConfigResult* result);

protected:
    void onFailure(int code, const std::string& text) override;
    void onResponse(const gloox::IQ& reply) override;

private:
    std::string m_key;
    SystemConfigHandler::OnGetSystemConfigResult* m_result;
};
