// Reads a white-board data record of the meeting service.
#pragma once

#include <string>

#include "Tasks/TaskSendIQ.h"
#include "Tasks/WhiteDataResults.h"

class TaskQueryData : public TaskSendIQ {
public:
    TaskQueryData(const std::string& recordId, OnQueryDataResult* result);

protected:
    void onFailure(int code, const std::string& text) override;
    void onResponse(const gloox::IQ& reply) override;

private:
    OnQueryDataResult* m_result;
};
