// Changes a meeting's subject and extra fields on the meeting service (modify type "0" replaces the
// fields, "1" merges them).
#pragma once

#include <map>
#include <string>

#include "Tasks/TaskSendIQ.h"
#include "kernova/OnResult.h"

class TaskModifyMeetingInfo : public TaskSendIQ {
public:
    TaskModifyMeetingInfo(const std::string& idMeeting, const std::string& subject,
                          const std::map<std::string, std::string>& additionInfo,
                          const std::string& modifyType, CVT::OnResult* result);

protected:
    void onFailure(int code, const std::string& text) override;
    void onResponse(const gloox::IQ& reply) override;

private:
    CVT::OnResult* m_result;
};
