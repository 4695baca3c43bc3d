// Deletes a white-board data record on the meeting service.
#pragma once

#include <string>

#include "Tasks/TaskSendIQ.h"
#include "kernova/OnResult.h"

class TaskDeleteData : public TaskSendIQ {
public:
    TaskDeleteData(const std::string& recordId, CVT::OnResult* result);

protected:
    void onFailure(int code, const std::string& text) override;
    void onResponse(const gloox::IQ& reply) override;

private:
    CVT::OnResult* m_result;
};
