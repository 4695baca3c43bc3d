// Searches the stored meeting records by subject (task thread); the service is not asked.
#pragma once

#include <string>

#include "Tasks/ZTask.h"
#include "kernova/IMeetingRecordManager.h"

class TaskSearchMeetingRecord : public ZTask {
public:
    TaskSearchMeetingRecord(const std::string& keyword, int status, int offset, int count,
                            IMeetingRecordManager::OnSearchMeetingRecordResult* result);
    void run() override;
    void abort(int code) override;

private:
    std::string m_keyword;
    int m_status, m_offset, m_count;
    IMeetingRecordManager::OnSearchMeetingRecordResult* m_result;
};
