// Asks the meeting service for the full information of meetings; nothing is stored.
#pragma once

#include <string>
#include <vector>

#include "Tasks/TaskSendIQ.h"
#include "kernova/IMeetingRecordManager.h"

class TaskGetMeetingInfo : public TaskSendIQ {
public:
    TaskGetMeetingInfo(const std::vector<std::string>& idMeetings,
                       IMeetingRecordManager::OnGetMeetingInfoResult* result);
    ~TaskGetMeetingInfo() override;

protected:
    void onFailure(int code, const std::string& text) override;
    void onResponse(const gloox::IQ& reply) override;

private:
    IMeetingRecordManager::OnGetMeetingInfoResult* m_result;
};
